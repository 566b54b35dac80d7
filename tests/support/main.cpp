/*
 * Runs all tests inside a fresh temporary home, deletes the home afterwards while ignoring errors,
 * and returns the test result.
 */
#include "TempHome.h"

#include <filesystem>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::string home = numtest::installTempHome();
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return rc;
}
