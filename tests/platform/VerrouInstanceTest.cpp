/*
 * Tests the single-instance lock held on a file. Two lock objects on the same path exclude each
 * other within one process, and a lock held by a process killed without any clean-up becomes free
 * for the next one. The second test forks a child that takes the lock and reports the result
 * through a pipe before killing itself.
 */
#include "platform/VerrouInstance.h"
#include "tests/support/TempHome.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using plat::VerrouInstance;

TEST(VerrouInstance, OneHolderAtATimeAndFreedOnRelease) {
    const std::string fichier = numtest::makeTempDir("lock") + "Num2.lock";
    VerrouInstance premier(VerrouInstance::Chemin{fichier});
    VerrouInstance second(VerrouInstance::Chemin{fichier});
    ASSERT_TRUE(premier.acquiert());
    EXPECT_TRUE(premier.acquiert()); // asking again keeps it
    EXPECT_FALSE(second.acquiert());
    EXPECT_TRUE(premier.tenu());
    // libere frees the lock, so the waiting object can take it at once.
    premier.libere();
    EXPECT_TRUE(second.acquiert());
}

TEST(VerrouInstance, ACopyKilledWhileHoldingItLeavesItFree) {
    const std::string fichier = numtest::makeTempDir("lock") + "Num2.lock";
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        VerrouInstance v(VerrouInstance::Chemin{fichier});
        const char c = v.acquiert() ? 'o' : 'n';
        [[maybe_unused]] const ssize_t n = ::write(tube[1], &c, 1);
        ::raise(SIGKILL); // dies without any clean-up
        ::_exit(1);
    }
    char c = 0;
    // Blocking on the pipe makes sure the child already holds the lock before the parent checks
    // anything.
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    EXPECT_EQ(c, 'o');
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    // The child must have died from the signal, so no destructor ran to release the lock.
    ASSERT_TRUE(WIFSIGNALED(statut));
    ::close(tube[0]);
    ::close(tube[1]);
    VerrouInstance apres(VerrouInstance::Chemin{fichier});
    EXPECT_TRUE(apres.acquiert());
}
