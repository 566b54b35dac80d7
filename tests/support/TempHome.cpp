/*
 * Builds a private temporary home with config, data, cache and runtime folders and points HOME and
 * the XDG variables at it. It keeps the path so that later makeTempDir calls create unique folders
 * inside it.
 */
#include "TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace numtest {
namespace {
std::string& home() {
    static std::string h; // set once by the test main, read-only afterwards
    return h;
}
} // namespace

std::string installTempHome() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "numtest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    std::string h = tmpl + "/";
    for (const char* sub : {"config", "data", "cache", "runtime"}) {
        std::filesystem::create_directories(h + sub);
    }
    // The XDG spec wants the runtime folder to be accessible only by its owner.
    chmod((h + "runtime").c_str(), 0700);
    setenv("HOME", tmpl.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (h + "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (h + "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (h + "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (h + "runtime").c_str(), 1);
    home() = h;
    return h;
}

const std::string& tempHome() {
    return home();
}

std::string contenuFichier(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// mkdtemp fills the X's in place; before installTempHome runs, the home is empty and the folder
// lands in the working directory.
std::string makeTempDir(const std::string& prefix) {
    std::string tmpl = home() + prefix + "-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl + "/";
}

} // namespace numtest
