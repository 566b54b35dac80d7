#include "files/Bibliotheque.h"
#include "files/EtatAppli.h"
#include "platform/DialoguesScriptes.h"
#include "tests/support/DossierThemes.h"
#include "windows/BibliothequeThemes.h"
#include "windows/ModeleBibliotheque.h"
#include "windows/TriBibliotheque.h"

#include <QAccessible>
#include <QAction>
#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

using num::ModeleBibliotheque;

// The list of added folders, in the user's data folder of the temporary home.
std::string fichierDossiers() {
    return numtest::tempHome() + "data/numerologie/Bibliotheque.Dat";
}

// A library window over the test folder as charts folder, with scripted dialogs; the list of added
// folders starts empty.
struct Banc {
    num::EtatAppli etat;
    plat::DialoguesScriptes dialogues;
    std::string dossier = numtest::dossierThemes();
    std::vector<std::string> ouverts;
    std::vector<std::string> dossiersMontres;
    QPointer<num::BibliothequeThemes> fenetre;

    Banc() {
        std::filesystem::remove(fichierDossiers());
        // The program folder is the charts folder, as it is out of the box: the program's own copy of
        // the current chart is not listed.
        etat.DossierAppli = dossier;
        etat.DossierTheme = dossier;
        numtest::ecritTheme(dossier + "Dernier.Num", num::FicheTheme{});
        cree();
    }
    ~Banc() { delete fenetre.data(); }
    void cree() {
        delete fenetre.data();
        fenetre = new num::BibliothequeThemes(etat, dialogues,
                                              [this](const std::string& c) { ouverts.push_back(c); });
        fenetre->setMontreDossier([this](const std::string& d) {
            dossiersMontres.push_back(d);
            return true;
        });
        fenetre->show();
        attend();
    }
    void attend() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !fenetre->lectureEnCours(); }, 5000));
    }
    num::TriBibliotheque& vue() const { return fenetre->tri(); }
    // The rows as shown: the text of a column.
    std::vector<std::string> colonne(int c) const {
        std::vector<std::string> v;
        for (int l = 0; l < vue().rowCount(); ++l)
            v.push_back(vue().index(l, c).data().toString().toStdString());
        return v;
    }
    QModelIndex ligne(const std::string& nom) const {
        for (int l = 0; l < vue().rowCount(); ++l)
            if (vue().index(l, 0).data().toString().toStdString() == nom) return vue().index(l, 0);
        return {};
    }
    std::string etatLecture() const {
        return fenetre->findChild<QLabel*>(QStringLiteral("LibEtat"))->text().toStdString();
    }
};

// Waits until a condition holds, as the watcher reports changes a moment after they happen.
bool bientot(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 5000);
}

} // namespace

TEST(FenetreBibliotheque, ListsChartsThenTheFilesThatAreNoneGreyedWithTheirReason) {
    Banc b;
    EXPECT_EQ(b.fenetre->windowTitle().toStdString(), "Bibliothèque des thèmes");
    EXPECT_EQ(b.colonne(ModeleBibliotheque::ColNom),
              (std::vector<std::string>{"Bérard-Lemoine Hélène", "Durand Marc", "Verrerie Aubel", "court.num",
                                        "impossible.num", "tube.num", "x.num"}));
    EXPECT_EQ(b.colonne(ModeleBibliotheque::ColGenre)[1], "saisie simplifiée");
    // The reason, too long for a column, is the row's tool tip.
    EXPECT_EQ(b.colonne(ModeleBibliotheque::ColGenre)[3], "illisible");
    EXPECT_EQ(b.colonne(ModeleBibliotheque::ColNaissance)[0], "23/08/1974");
    EXPECT_EQ(b.colonne(ModeleBibliotheque::ColCheminDeVie),
              (std::vector<std::string>{"7", "11", "3", "", "", "", ""}));
    EXPECT_EQ(b.colonne(ModeleBibliotheque::ColDossier)[6], b.dossier);
    EXPECT_EQ(b.vue().headerData(ModeleBibliotheque::ColAnneePerso, Qt::Horizontal).toString().toStdString(),
              "Année Personnelle " + std::to_string(QDate::currentDate().year()));
    const QModelIndex court = b.ligne("court.num");
    EXPECT_TRUE(court.data(Qt::ForegroundRole).value<QBrush>().color().isValid());
    EXPECT_FALSE(b.ligne("Durand Marc").data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(court.data(Qt::ToolTipRole).toString().toStdString(),
              b.dossier + "court.num : 373 octets au lieu de 374");
    EXPECT_EQ(b.etatLecture(), "3 thèmes, 4 fichiers illisibles");

    // Any column sorts, either way; the files that are no chart stay last.
    b.fenetre->grille()->sortByColumn(ModeleBibliotheque::ColCheminDeVie, Qt::DescendingOrder);
    EXPECT_EQ(b.colonne(ModeleBibliotheque::ColCheminDeVie),
              (std::vector<std::string>{"11", "7", "3", "", "", "", ""}));
    b.fenetre->grille()->sortByColumn(ModeleBibliotheque::ColNaissance, Qt::AscendingOrder);
    EXPECT_EQ(b.colonne(ModeleBibliotheque::ColNom)[0], "Verrerie Aubel");
    EXPECT_EQ(b.colonne(ModeleBibliotheque::ColNom)[3], "court.num");

    // Nothing was written: the files that are no chart are left as they were.
    EXPECT_EQ(std::filesystem::file_size(b.dossier + "court.num"), 373u);
    EXPECT_FALSE(std::filesystem::exists(fichierDossiers()));
}

TEST(FenetreBibliotheque, FilterMatchesAsTheUserTypes) {
    Banc b;
    auto* filtre = b.fenetre->findChild<QLineEdit*>(QStringLiteral("TxtFiltre"));
    ASSERT_NE(filtre, nullptr);
    const std::string aide = filtre->toolTip().toStdString();
    for (const char* terme :
         {"cv:7", "exp:11", "int:5", "ap:1", "age:30-40", "mois:3", "annee:1985", "genre:societe"})
        EXPECT_NE(aide.find(terme), std::string::npos) << terme;

    // Typed one character after the other, as a user does (é has no key of its own).
    for (const QChar c : QStringLiteral("hél"))
        filtre->insert(QString(c));
    EXPECT_EQ(b.colonne(0), std::vector<std::string>{"Bérard-Lemoine Hélène"});
    EXPECT_EQ(b.etatLecture(), "1 affiché sur 3 thèmes, 4 fichiers illisibles");
    filtre->clear();
    QTest::keyClicks(filtre, QStringLiteral("mois:3"));
    EXPECT_EQ(b.colonne(0), (std::vector<std::string>{"Durand Marc", "Verrerie Aubel"}));
    QTest::keyClicks(filtre, QStringLiteral(" cv:11"));
    EXPECT_EQ(b.colonne(0), std::vector<std::string>{"Durand Marc"});
    filtre->clear();
    EXPECT_EQ(b.vue().rowCount(), 7);
}

// Files added, changed in place, replaced, renamed and removed show in the list without any command.
TEST(FenetreBibliotheque, FollowsTheFolder) {
    Banc b;
    numtest::ecritTheme(b.dossier + "NouveauA.num", numtest::theme(0, "Nouveau", "Alice", 2, 2, 2002));
    EXPECT_TRUE(bientot([&] { return b.ligne("Nouveau Alice").isValid(); }));

    {
        // Written over in place, without a new file.
        std::fstream f(b.dossier + "DurandM.num", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(2 + 50);
        f.write("Marcel", 6);
    }
    EXPECT_TRUE(bientot([&] { return b.ligne("Durand Marcel").isValid(); }));
    EXPECT_FALSE(b.ligne("Durand Marc").isValid());

    std::filesystem::rename(b.dossier + "NouveauA.num", b.dossier + "Renomme.num");
    EXPECT_TRUE(bientot([&] {
        const QModelIndex i = b.ligne("Nouveau Alice");
        return i.isValid() && b.vue().fiche(i).fichier == "Renomme.num";
    }));
    std::filesystem::remove(b.dossier + "BerardH.num");
    std::filesystem::remove(b.dossier + "court.num");
    EXPECT_TRUE(
        bientot([&] { return !b.ligne("Bérard-Lemoine Hélène").isValid() && b.vue().rowCount() == 6; }));
    EXPECT_EQ(b.fenetre->modele().rowCount(), 6);
}

TEST(FenetreBibliotheque, AddedFoldersAreKeptPerUser) {
    Banc b;
    const std::string autre = numtest::makeTempDir("autres");
    numtest::ecritTheme(autre + "MartinP.num", numtest::theme(0, "Martin", "Paul", 7, 3, 1985));
    b.dialogues.repondDossier(autre.substr(0, autre.size() - 1));
    b.fenetre->findChild<QPushButton*>(QStringLiteral("CmdAjouter"))->click();
    b.attend();
    EXPECT_TRUE(b.ligne("Martin Paul").isValid());
    EXPECT_EQ(b.dialogues.questions().back().texte, "Ajouter un dossier à la bibliothèque");
    EXPECT_EQ(num::LitDossiersBibliotheque(fichierDossiers()), std::vector<std::string>{autre});

    // A new window finds the folder again.
    b.cree();
    EXPECT_EQ(b.fenetre->dossiers(), (std::vector<std::string>{b.dossier, autre}));
    const QModelIndex martin = b.ligne("Martin Paul");
    ASSERT_TRUE(martin.isValid());

    // Its rows offer to take it out again; the charts folder's do not.
    std::unique_ptr<QMenu> menu(b.fenetre->menuContextuel(b.ligne("Durand Marc")));
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("MenRetirerDossier")), nullptr);
    menu.reset(b.fenetre->menuContextuel(martin));
    menu->findChild<QAction*>(QStringLiteral("MenRetirerDossier"))->trigger();
    EXPECT_FALSE(b.ligne("Martin Paul").isValid());
    EXPECT_TRUE(num::LitDossiersBibliotheque(fichierDossiers()).empty());
    EXPECT_TRUE(std::filesystem::exists(autre + "MartinP.num"));

    // A folder that holds no chart is taken out from the menu of the list itself.
    const std::string vide = numtest::makeTempDir("vide");
    b.fenetre->ajouteDossier(vide);
    b.attend();
    menu.reset(b.fenetre->menuContextuel({}));
    auto* retirer = menu->findChild<QMenu*>(QStringLiteral("MenRetirerDossiers"));
    ASSERT_NE(retirer, nullptr);
    ASSERT_EQ(retirer->actions().size(), 1);
    EXPECT_EQ(retirer->actions()[0]->text().toStdString(), vide);
    retirer->actions()[0]->trigger();
    EXPECT_EQ(b.fenetre->dossiers(), std::vector<std::string>{b.dossier});
    EXPECT_TRUE(num::LitDossiersBibliotheque(fichierDossiers()).empty());
}

TEST(FenetreBibliotheque, FoldersListThatCannotBeWrittenIsSaid) {
    Banc b;
    // A file where the data folder should be: nothing can be written under it, not even by root.
    const std::string donnees = numtest::tempHome() + "data/numerologie";
    std::filesystem::remove_all(donnees);
    std::ofstream(donnees) << "pas un dossier";
    b.dialogues.repondMessage(plat::RepOk);
    b.fenetre->ajouteDossier(numtest::makeTempDir("autres"));
    std::filesystem::remove(donnees);
    ASSERT_EQ(b.dialogues.messages().size(), 1u);
    EXPECT_EQ(
        b.dialogues.messages()[0].rfind(
            "La liste des dossiers de la bibliothèque n'a pas pu être enregistrée dans " + fichierDossiers(),
            0),
        0u)
        << b.dialogues.messages()[0];
    EXPECT_EQ(b.dialogues.questions()[0].style, plat::BtnOk | plat::IconeExclamation);
}

TEST(FenetreBibliotheque, RowsOpenShowTheirFolderAndTheirNatalPage) {
    Banc b;
    // Double click and Enter: the chart goes to the main window's opening; a file that is no chart never.
    b.fenetre->grille()->setFocus();
    b.fenetre->grille()->setCurrentIndex(b.ligne("Durand Marc"));
    QTest::keyClick(b.fenetre->grille(), Qt::Key_Return);
    emit b.fenetre->grille()->activated(b.ligne("tube.num"));
    EXPECT_EQ(b.ouverts, std::vector<std::string>{b.dossier + "DurandM.num"});

    std::unique_ptr<QMenu> menu(b.fenetre->menuContextuel(b.ligne("impossible.num")));
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("MenOuvrirTheme")), nullptr);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("MenNatalTheme")), nullptr);
    menu->findChild<QAction*>(QStringLiteral("MenOuvrirDossier"))->trigger();
    EXPECT_EQ(b.dossiersMontres, std::vector<std::string>{b.dossier});

    const num::FicheTheme courant = b.etat.ThemeCourant;
    menu.reset(b.fenetre->menuContextuel(b.ligne("Bérard-Lemoine Hélène")));
    menu->findChild<QAction*>(QStringLiteral("MenNatalTheme"))->trigger();
    auto* apercu = b.fenetre->findChild<QWidget*>(QStringLiteral("ApercuNatal"));
    ASSERT_NE(apercu, nullptr);
    EXPECT_TRUE(apercu->isVisible());
    EXPECT_EQ(apercu->windowTitle().toStdString(), "Etude de la Naissance : Bérard-Lemoine Hélène");
    const QPixmap page = apercu->findChild<QLabel*>(QStringLiteral("PicNatal"))->pixmap();
    EXPECT_EQ(page.width(), 1280);
    // Something is drawn on the page.
    const QImage image = page.toImage();
    int encre = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            encre += image.pixel(x, y) != image.pixel(0, 0);
    EXPECT_GT(encre, 500);
    EXPECT_EQ(b.etat.ThemeCourant, courant);
    EXPECT_EQ(b.etat.EtudeCourante, 0);
    EXPECT_EQ(b.ouverts.size(), 1u);

    // A folder the desktop cannot show is said.
    b.dialogues.repondMessage(plat::RepOk);
    b.fenetre->setMontreDossier([](const std::string&) { return false; });
    b.fenetre->ouvreDossier(b.ligne("Durand Marc"));
    EXPECT_EQ(b.dialogues.messages(),
              std::vector<std::string>{"Le dossier " + b.dossier + " n'a pas pu être ouvert."});
}

// The library lists the charts folder and the added ones, whatever folder a chart was last opened from.
TEST(FenetreBibliotheque, ListsTheChartsFolderNotTheLastFolderUsed) {
    Banc b;
    const std::string ailleurs = numtest::makeTempDir("ailleurs");
    numtest::ecritTheme(ailleurs + "AutreA.num", numtest::theme(0, "Autre", "Anne", 1, 1, 1990));
    b.etat.DossierTheme = ailleurs;
    b.cree();
    EXPECT_EQ(b.fenetre->dossiers(), std::vector<std::string>{b.dossier});
    EXPECT_TRUE(b.ligne("Durand Marc").isValid());
    EXPECT_FALSE(b.ligne("Autre Anne").isValid());
}

TEST(FenetreBibliotheque, AddedFolderIsReadWithItsSubfoldersOrSaidEmpty) {
    Banc b;
    const std::string clients = numtest::makeTempDir("clients");
    std::filesystem::create_directories(clients + "2025/Martin");
    numtest::ecritTheme(clients + "2025/Martin/MartinP.num", numtest::theme(0, "Martin", "Paul", 7, 3, 1985));
    b.fenetre->ajouteDossier(clients);
    b.attend();
    const QModelIndex martin = b.ligne("Martin Paul");
    ASSERT_TRUE(martin.isValid());
    EXPECT_EQ(b.vue().fiche(martin).dossier, clients + "2025/Martin/");
    // Its rows offer to take out the folder that was added, not the subfolder.
    std::unique_ptr<QMenu> menu(b.fenetre->menuContextuel(martin));
    menu->findChild<QAction*>(QStringLiteral("MenRetirerDossier"))->trigger();
    EXPECT_FALSE(b.ligne("Martin Paul").isValid());
    EXPECT_EQ(b.fenetre->dossiers(), std::vector<std::string>{b.dossier});

    // A chart added later to a subfolder shows without any command.
    b.fenetre->ajouteDossier(clients);
    b.attend();
    numtest::ecritTheme(clients + "2025/Martin/MartinJ.num", numtest::theme(0, "Martin", "Jeanne", 1, 3, 1987));
    EXPECT_TRUE(bientot([&] { return b.ligne("Martin Jeanne").isValid(); }));

    const std::string vide = numtest::makeTempDir("vide");
    std::filesystem::create_directory(vide + "2024");
    b.fenetre->ajouteDossier(vide);
    b.attend();
    EXPECT_NE(b.etatLecture().find("aucun thème dans " + vide), std::string::npos) << b.etatLecture();
    b.fenetre->retireDossier(vide);
    EXPECT_EQ(b.etatLecture().find("aucun thème"), std::string::npos) << b.etatLecture();
}

TEST(FenetreBibliotheque, FilterSaysTermsNotUnderstoodAndHiddenNamesThatMatched) {
    Banc b;
    num::FicheTheme f = numtest::theme(0, "N'Diaye", "Awa", 1, 2, 1990);
    f.Noms[2] = "Fatou";
    numtest::ecritTheme(b.dossier + "NdiayeA.num", f);
    ASSERT_TRUE(bientot([&] { return b.ligne("N'Diaye Awa").isValid(); }));

    auto* filtre = b.fenetre->findChild<QLineEdit*>(QStringLiteral("TxtFiltre"));
    auto* erreur = b.fenetre->findChild<QLabel*>(QStringLiteral("LibErreurFiltre"));
    ASSERT_NE(erreur, nullptr);
    QTest::keyClicks(filtre, QStringLiteral("ndiaye"));
    EXPECT_EQ(b.colonne(0), std::vector<std::string>{"N'Diaye Awa"});
    EXPECT_TRUE(erreur->isHidden());
    filtre->setText(QStringLiteral("fatou"));
    EXPECT_EQ(b.colonne(0), std::vector<std::string>{"N'Diaye Awa (Fatou)"});

    filtre->setText(QStringLiteral("cv:abc"));
    EXPECT_TRUE(erreur->isVisible());
    EXPECT_EQ(erreur->text().toStdString(),
              "Terme non compris : cv:abc (un nombre ou un intervalle, comme cv:7 ou cv:3-5)");
    filtre->clear();
    EXPECT_TRUE(erreur->isHidden());
}

// What a screen reader says of the window and of its filter, and a size that fits small screens and is
// kept from one opening to the next.
TEST(FenetreBibliotheque, NamedForScreenReadersFitsTheScreenAndKeepsItsSize) {
    std::filesystem::remove(numtest::tempHome() + "data/numerologie/" + num::BibliothequeThemes::FichierTaille);
    Banc b;
    const auto nom = [](QObject* o) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
        return i ? i->text(QAccessible::Name).toStdString() : std::string("(aucune interface)");
    };
    QAccessibleInterface* fenetre = QAccessible::queryAccessibleInterface(b.fenetre.data());
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->role(), QAccessible::Window);
    auto* filtre = b.fenetre->findChild<QLineEdit*>(QStringLiteral("TxtFiltre"));
    EXPECT_EQ(nom(filtre), "Filtrer les thèmes");
    const auto boutons = filtre->findChildren<QToolButton*>();
    ASSERT_FALSE(boutons.isEmpty());
    for (QToolButton* effacer : boutons)
        EXPECT_EQ(nom(effacer), "Effacer le filtre");

    // 1024×768 at scale 1, and 1280×800 at 1.25 (1024×640 of the window's pixels), panels aside.
    EXPECT_LE(b.fenetre->minimumSizeHint().width(), 1000);
    EXPECT_LE(b.fenetre->minimumSizeHint().height(), 560);
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(b.fenetre->width(), ecran.width());
    EXPECT_LE(b.fenetre->height(), ecran.height());

    b.fenetre->resize(700, 450);
    b.fenetre->close();
    b.cree();
    EXPECT_EQ(b.fenetre->size(), QSize(700, 450));
}
