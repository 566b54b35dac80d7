// A chart typed and not yet saved is never replaced, nor the program ended, without the user's say.

#include "Banc.h"
#include "calc/NomComplet.h"
#include "files/Themes.h"
#include "tests/support/DossierThemes.h"
#include "windows/FrmNoms.h"
#include "windows/Interpretation.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* Question = "Le thème d'Hélène Bérard-Lemoine n'est pas enregistré. L'enregistrer ?";

// Acts on the modal window named nom once it is up.
void quandModale(const QString& nom, std::function<void(QWidget*)> action, int essais = 300) {
    QTimer::singleShot(10, qApp, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible() && w->objectName() == nom) {
            action(w);
        } else if (essais > 0) {
            quandModale(nom, action, essais - 1);
        } else {
            ADD_FAILURE() << "no modal window " << nom.toStdString();
            if (w) w->close();
        }
    });
}

void tape(QWidget* w, const char* nom, const QString& texte) {
    auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(nom));
    ASSERT_NE(e, nullptr) << nom;
    e->clear();
    for (QChar c : texte)
        e->insert(QString(c));
}

// Hélène Bérard-Lemoine typed in the entry window and confirmed with "Ok, Natal".
void saisitHelene(Banc& b) {
    quandModale(QStringLiteral("NumSaisie"), [](QWidget* w) {
        tape(w, "TxtJour_0", "23");
        tape(w, "TxtMois_0", "8");
        tape(w, "TxtAnnee_0", "1974");
        tape(w, "TxtNom", QStringLiteral("Bérard-Lemoine"));
        tape(w, "TxtPrenom_0", QStringLiteral("Hélène"));
        w->findChild<QPushButton*>(QStringLiteral("CmdOk2_5"))->click();
    });
    b.fenetre->menNouveau_Click();
    ASSERT_EQ(num::NomRogne(b.etat.ThemeCourant.Noms[1]), num::utf8VersCp1252("Hélène"));
}

// A bench whose charts folder holds one good chart, Marc Durand's.
struct BancThemes : Banc {
    std::string themes = numtest::makeTempDir("themes");
    std::string durand = themes + "DurandM.num";
    BancThemes() {
        etat.DossierTheme = themes;
        numtest::ecritTheme(durand, numtest::theme(num::GenreSimplifie, "Durand", "Marc", 3, 3, 1985));
    }
    int nbThemes() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(themes))
            n += e.path().extension() == ".num";
        return n;
    }
};

} // namespace

// What makes a chart unsaved is the client's data: typed or changed, not yet in a file. Saving it, or
// opening a chart, makes it saved; the reference date and the kind of calculation are not the client's.
TEST(ThemeNonEnregistre, TypedOrChangedUntilSavedOpenedIsSaved) {
    BancThemes b;
    EXPECT_FALSE(num::ThemeNonEnregistre(b.etat)); // an empty session holds nothing
    saisitHelene(b);
    EXPECT_TRUE(num::ThemeNonEnregistre(b.etat));
    b.fenetre->MenEnregistrer_Click();
    EXPECT_FALSE(num::ThemeNonEnregistre(b.etat));
    b.fenetre->MenAnSuiv_Click();
    b.fenetre->MenSimplifie_Click();
    EXPECT_FALSE(num::ThemeNonEnregistre(b.etat));
    b.etat.ThemeCourant.Noms[2] = "Marie";
    EXPECT_TRUE(num::ThemeNonEnregistre(b.etat));

    // Opened, then confirmed unchanged in the entry window: saved.
    b.dialogues.repondMessage(plat::RepNon);
    b.dialogues.repondOuvrir(b.durand);
    quandModale(QStringLiteral("NumSaisie"),
                [](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("CmdOk2_5"))->click(); });
    b.fenetre->menOuvrir_Click();
    EXPECT_EQ(num::NomRogne(b.etat.ThemeCourant.Noms[0]), "Durand");
    EXPECT_FALSE(num::ThemeNonEnregistre(b.etat));
}

// Ouvrir, the chart library, Nouveau, the names workbench, the interpretation window's "Ouvrir 1er" and a
// chart handed over by a second copy all ask first. Annuler keeps the chart typed and drops the other; Non lets the other come; Oui saves first.
TEST(ThemeNonEnregistre, EveryWayInAsksBeforeReplacingAnUnsavedChart) {
    struct Voie {
        const char* nom;
        std::function<void(BancThemes&)> lance;
        bool demandeFichier; // Ouvrir's file dialog comes after the question
    };
    const std::vector<Voie> voies = {
        {"Ouvrir", [](BancThemes& b) { b.fenetre->menOuvrir_Click(); }, true},
        {"Bibliothèque", [](BancThemes& b) { b.fenetre->OuvreFichier(b.durand); }, false},
        {"Nouveau", [](BancThemes& b) { b.fenetre->menNouveau_Click(); }, false},
        {"Atelier des noms",
         [](BancThemes& b) {
             b.fenetre->MenNoms_Click();
             b.fenetre->noms()->findChild<QPushButton*>(QStringLiteral("CmdTheme"))->click();
         },
         false},
        {"Interprétation, Ouvrir 1er",
         [](BancThemes& b) {
             b.fenetre->MenInterpret1_Click();
             b.fenetre->interpretation()->findChild<QAction*>(QStringLiteral("MenOuvrir"))->trigger();
         },
         true},
        {"Transmis",
         [](BancThemes& b) {
             const std::size_t avant = b.dialogues.questions().size();
             b.fenetre->ouvreThemeTransmis(b.durand);
             ASSERT_TRUE(QTest::qWaitFor([&] { return b.dialogues.questions().size() > avant; }));
             QTest::qWait(20);
         },
         false},
    };
    for (const Voie& v : voies) {
        for (const int reponse : {plat::RepAnnuler, plat::RepNon, plat::RepOui}) {
            SCOPED_TRACE(std::string(v.nom) + " " + std::to_string(reponse));
            BancThemes b;
            b.fenetre->show();
            saisitHelene(b);
            const num::FicheTheme helene = b.etat.ThemeCourant;
            b.dialogues.repondMessage(reponse);
            if (v.demandeFichier && reponse != plat::RepAnnuler) b.dialogues.repondOuvrir(b.durand);
            AnnuleModales annule;
            v.lance(b);
            ASSERT_FALSE(b.dialogues.questions().empty());
            const auto& q = b.dialogues.questions().front();
            EXPECT_EQ(q.texte, Question);
            EXPECT_EQ(q.style, plat::BtnOuiNonAnnuler | plat::IconeQuestion);
            if (reponse == plat::RepAnnuler) {
                EXPECT_TRUE(annule.noms.empty());
                EXPECT_EQ(b.etat.ThemeCourant, helene);
            } else {
                EXPECT_EQ(annule.noms, std::vector<std::string>{"NumSaisie"});
            }
            EXPECT_EQ(b.nbThemes(), reponse == plat::RepOui ? 2 : 1);
            EXPECT_EQ(b.dialogues.reponsesRestantes(), 0u);
            if (b.fenetre->noms()) b.fenetre->noms()->hide();
            if (b.fenetre->interpretation()) b.fenetre->interpretation()->hide();
        }
    }
}

// A chart handed over while the user keeps an unsaved one waits; once that one is saved it is offered.
TEST(ThemeNonEnregistre, AChartHandedOverAndSetAsideIsOfferedOnceTheOtherIsSaved) {
    BancThemes b;
    b.fenetre->show();
    saisitHelene(b);
    b.dialogues.repondMessage(plat::RepAnnuler);
    b.fenetre->ouvreThemeTransmis(b.durand);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.dialogues.questions().size() == 1; }));
    QTest::qWait(20);
    EXPECT_EQ(num::NomRogne(b.etat.ThemeCourant.Noms[0]), num::utf8VersCp1252("Bérard-Lemoine"));

    b.dialogues.repondMessage(plat::RepOui);
    AnnuleModales annule;
    b.fenetre->MenEnregistrer_Click();
    ASSERT_EQ(b.dialogues.questions().size(), 2u);
    EXPECT_EQ(b.dialogues.questions()[1].texte,
              "Le thème " + b.durand + " reçu tout à l'heure n'a pas été ouvert. L'ouvrir maintenant ?");
    EXPECT_EQ(annule.noms, std::vector<std::string>{"NumSaisie"});
    EXPECT_EQ(b.etat.FichierTheme, "DurandM.num");
}

// Quitting: an empty session has nothing to save and asks nothing; a typed chart keeps the program when
// its save is cancelled, whether the window is closed or "Quitter" chosen; a saved chart changed since
// is asked about; the end of the session asks nothing and keeps the chart in the recovery copy.
TEST(ThemeNonEnregistre, QuittingAsksOnlyForWhatWouldBeLost) {
    {
        BancThemes vide;
        vide.fenetre->show();
        vide.fenetre->MenQuitter_Click();
        EXPECT_FALSE(vide.fenetre->isVisible());
        EXPECT_FALSE(fs::exists(vide.themes + "Sans_Nom.num"));
        EXPECT_FALSE(fs::exists(vide.dossier + "Sans_Nom.num"));
        EXPECT_TRUE(fs::exists(vide.dossier + "Perso1.Dat"));
    }
    {
        BancThemes b;
        b.fenetre->show();
        saisitHelene(b);
        b.fenetre->MenEnregistrer_Click(); // a file of the proposed name exists from here on
        b.etat.ThemeCourant.JourNaiss = 24;
        b.etat.ThemeCourant.Enregistre = 0;          // as a new entry of the same person leaves it
        b.dialogues.repondMessage(plat::RepAnnuler); // "Le fichier … existe déjà."
        EXPECT_FALSE(b.fenetre->close());
        EXPECT_TRUE(b.fenetre->isVisible());
        EXPECT_EQ(b.etat.ThemeCourant.JourNaiss, 24);
        b.dialogues.repondMessage(plat::RepAnnuler);
        b.fenetre->MenQuitter_Click();
        EXPECT_TRUE(b.fenetre->isVisible());

        // Saved, then changed: the question of an unsaved chart.
        b.etat.ThemeCourant.Enregistre = -1;
        b.dialogues.repondMessage(plat::RepAnnuler);
        EXPECT_FALSE(b.fenetre->close());
        EXPECT_EQ(b.dialogues.questions().back().texte, Question);
        b.dialogues.repondMessage(plat::RepNon);
        EXPECT_TRUE(b.fenetre->close());
        EXPECT_EQ(b.dialogues.reponsesRestantes(), 0u);
    }
    {
        BancThemes b;
        b.fenetre->show();
        saisitHelene(b);
        b.fenetre->finDeSession(); // a signal, a logout
        EXPECT_TRUE(b.fenetre->close());
        EXPECT_TRUE(b.dialogues.questions().empty());
        num::FicheTheme copie;
        ASSERT_TRUE(num::LitTheme(b.dossier + "Dernier.Num", copie));
        EXPECT_EQ(num::NomRogne(copie.Noms[1]), num::utf8VersCp1252("Hélène"));
    }
    QCoreApplication::processEvents();
}
