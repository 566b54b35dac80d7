#include "platform/RelaisInstance.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <future>
#include <gtest/gtest.h>

using plat::RelaisInstance;

namespace {

// The second copy blocks while it hands the file over: it runs beside the event loop of the first.
bool transmetEnParallele(const std::string& socket, const std::string& fichier) {
    auto envoi = std::async(std::launch::async, [&] {
        return fichier.empty() ? RelaisInstance::reveille(socket, 3000)
                               : RelaisInstance::transmet(socket, fichier, 3000);
    });
    while (envoi.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return envoi.get();
}

} // namespace

TEST(RelaisInstance, TheRunningCopyReceivesEachPathASecondCopySends) {
    const std::string socket = numtest::makeTempDir("relais") + "Num2.socket";
    RelaisInstance premier(socket);
    ASSERT_TRUE(premier.ecoute());
    QSignalSpy recus(&premier, &RelaisInstance::fichierRecu);
    EXPECT_TRUE(transmetEnParallele(socket, "/home/u/Thèmes/Dupont Jean.num"));
    EXPECT_TRUE(transmetEnParallele(socket, "/home/u/Martin.num"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recus.size() == 2; }));
    EXPECT_EQ(recus[0][0].toString(), QStringLiteral("/home/u/Thèmes/Dupont Jean.num"));
    EXPECT_EQ(recus[1][0].toString(), QStringLiteral("/home/u/Martin.num"));
    // Only its user may reach it.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(socket)) &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
}

TEST(RelaisInstance, NothingIsHandedOverWithoutAListeningCopyOrWithAnUnfitPath) {
    const std::string dossier = numtest::makeTempDir("relais");
    EXPECT_FALSE(RelaisInstance::transmet(dossier + "absent.socket", "/a.num", 500));
    // A socket file left behind by a copy that crashed: nobody answers, and the next copy replaces it.
    {
        RelaisInstance mort(dossier + "Num2.socket");
        ASSERT_TRUE(mort.ecoute());
    }
    QFile(QString::fromStdString(dossier + "Num2.socket")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(RelaisInstance::transmet(dossier + "Num2.socket", "/a.num", 500));
    RelaisInstance vivant(dossier + "Num2.socket");
    ASSERT_TRUE(vivant.ecoute());
    EXPECT_TRUE(transmetEnParallele(dossier + "Num2.socket", "/a.num"));
    for (const std::string& inapte : {std::string(), std::string("/a\n/b.num"),
                                      "/" + std::string(RelaisInstance::LongueurMax, 'x') + ".num"})
        EXPECT_FALSE(RelaisInstance::transmet(dossier + "Num2.socket", inapte, 500));
}

// A second copy started without a file calls the running one to the front; it hands no file over.
TEST(RelaisInstance, ASecondCopyWithoutAFileCallsTheRunningOneToTheFront) {
    const std::string socket = numtest::makeTempDir("relais") + "Num2.socket";
    EXPECT_FALSE(RelaisInstance::reveille(socket, 500));
    RelaisInstance premier(socket);
    ASSERT_TRUE(premier.ecoute());
    QSignalSpy reveils(&premier, &RelaisInstance::reveilDemande);
    QSignalSpy recus(&premier, &RelaisInstance::fichierRecu);
    EXPECT_TRUE(transmetEnParallele(socket, ""));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reveils.size() == 1; }));
    EXPECT_TRUE(recus.isEmpty());
}
