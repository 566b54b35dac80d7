#include "Numero1.h"

#include "calc/Cp1252.h"
#include "calc/NomComplet.h"
#include "files/Chemins.h"
#include "files/DossiersSysteme.h"
#include "files/ParamPerso.h"
#include "files/Themes.h"
#include "pages/EtudeAnnee.h"
#include "pages/EtudeLettres.h"
#include "pages/EtudeMois.h"
#include "pages/EtudeNaissance.h"
#include "pages/GraphiqueUnion.h"
#include "pages/LigneDeVie.h"
#include "pages/Page.h"
#include "pages/SortieImprimante.h"
#include "pages/SuiviImpression.h"
#include "pages/SurfaceEnregistree.h"
#include "pages/SurfaceImage.h"
#include "platform/Dialogues.h"
#include "platform/Dossiers.h"
#include "platform/Registre.h"
#include "windows/AboutBox.h"
#include "windows/AssociationFichiers.h"
#include "windows/BibliothequeThemes.h"
#include "windows/FenetresAttente.h"
#include "windows/FrmBackUp.h"
#include "windows/FrmCoursLAR.h"
#include "windows/FrmNoms.h"
#include "windows/ImageOuverture.h"
#include "windows/Interpretation.h"
#include "windows/LigneCommande.h"
#include "windows/NumSaisie.h"
#include "windows/ZonePic.h"
#include "windows/frmPassage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <filesystem>

// Resources of a static library are registered by hand.
static void initRessourcesNumero1() {
    Q_INIT_RESOURCE(Numero1);
}

namespace num {
namespace {

#include "IconeAppli.inc"

// The program's picture, drawn beforehand at the sizes a desktop shows and kept as raw pixels: rendering
// the vector drawing, or decoding a picture file, would load image modules before the window can appear.
QIcon iconeAppli() {
    QIcon icone;
    for (const IconeBrute& i : iconesBrutes)
        icone.addPixmap(QPixmap::fromImage(
            QImage(reinterpret_cast<const uchar*>(i.pixels), i.taille, i.taille, QImage::Format_ARGB32)));
    return icone;
}

using Commande = void (Numero1::*)();

struct Element {
    const char* nom; // nullptr: separator
    const char* libelle;
    QKeyCombination raccourci;
    bool actif;
    Commande commande;
};

struct Menu {
    const char* nom;
    const char* libelle;
    std::vector<Element> elements;
};

constexpr QKeyCombination Aucun{};
const Element Separateur{nullptr, nullptr, Aucun, true, nullptr};

const std::vector<Menu>& barreMenus() {
    static const std::vector<Menu> menus = {
        {"MenFichier",
         "&Fichier",
         {
             {"menNouveau", "&Nouveau", Qt::CTRL | Qt::Key_N, true, &Numero1::menNouveau_Click},
             {"menOuvrir", "&Ouvrir", Qt::CTRL | Qt::Key_O, true, &Numero1::menOuvrir_Click},
             {"MenBibliotheque", "&Bibliothèque des thèmes...",
              QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_O), true,
              &Numero1::MenBibliotheque_Click},
             {"MenEnregistrer", "&Enregistrer", Qt::CTRL | Qt::Key_S, false, &Numero1::MenEnregistrer_Click},
             {"MenEnrSous", "En&registrer sous...", Aucun, false, &Numero1::MenEnrSous_Click},
             Separateur,
             {"menImprimer", "&Imprimer", Qt::CTRL | Qt::Key_P, false, &Numero1::menImprimer_Click},
             Separateur,
             {"MenQuitter", "&Quitter", Qt::CTRL | Qt::Key_Q, true, &Numero1::MenQuitter_Click},
         }},
        {"MenInterpret",
         "Cours && &Interprétation",
         {
             {"menCours", "Cours...", Qt::Key_F2, true, &Numero1::menCours_Click},
             {"MenInterpret1", "Interprétation...", Qt::Key_F3, true, &Numero1::MenInterpret1_Click},
         }},
        {"MenCalculs",
         "&Calculs",
         {
             {"MenNat1", "Etude de la &Naissance", Qt::Key_F5, true, &Numero1::MenNat1_Click},
             // Shift+F5: the whole life beside the natal page; no desktop-wide convention claims it.
             {"MenVie", "Ligne de vie", Qt::SHIFT | Qt::Key_F5, true, &Numero1::MenVie_Click},
             {"MenViePeriode", "Période de la ligne de vie...", Aucun, true, &Numero1::MenViePeriode_Click},
             Separateur,
             {"MenMois", "Etude &mois et jours", Qt::Key_F9, true, &Numero1::MenMois_Click},
             {"MenMoisSuiv", "Mois suivant", Qt::SHIFT | Qt::Key_F9, true, &Numero1::MenMoisSuiv_Click},
             {"MenMoisPrec", "Mois précédent", Qt::CTRL | Qt::Key_F9, true, &Numero1::MenMoisPrec_Click},
             Separateur,
             {"MenPrev1", "Etude de l'&Année", Qt::Key_F8, true, &Numero1::MenPrev1_Click},
             {"MenAnSuiv", "Année suivante", Qt::SHIFT | Qt::Key_F8, true, &Numero1::MenAnSuiv_Click},
             {"MenAnPrec", "Année précédente", Qt::CTRL | Qt::Key_F8, true, &Numero1::MenAnPrec_Click},
             Separateur,
             {"MenLet", "Cycles de Lettres", Qt::Key_F7, true, &Numero1::MenLet_Click},
             {"menAnnAnn", "Etude par Année", Qt::Key_F6, true, &Numero1::menAnnAnn_Click},
             Separateur,
             {"MenCompar1", "&Union ou Association", Qt::Key_F4, true, &Numero1::MenCompar1_Click},
             {"MenNoms", "Comparer des noms...", Qt::Key_F12, true, &Numero1::MenNoms_Click},
             Separateur,
             {"MenSimplifie", "Calculs simplifiés", Qt::CTRL | Qt::Key_A, true, &Numero1::MenSimplifie_Click},
             {"MenComplet", "Calculs complets", Qt::CTRL | Qt::Key_B, true, &Numero1::MenComplet_Click},
         }},
        {"MenDiv",
         "&?",
         {
             {"MenBackup", "Sauvegarde fichiers", Aucun, true, &Numero1::MenBackup_Click},
             {"MenRestore", "Restaurer fichiers", Aucun, true, &Numero1::MenRestore_Click},
             Separateur,
             {"menAPropos", "A &propos de...", Aucun, true, &Numero1::menAPropos_Click},
         }},
    };
    return menus;
}

// At most this many charts handed over wait their turn: a flood of paths is not a queue to keep.
constexpr std::size_t ThemesTransmisMax = 16;

// "de Jean Dupont", "d'Hélène Bérard-Lemoine": the name elides the "de" before a vowel or an h.
std::string deNom(const std::string& nom) {
    const QString n = QString::fromStdString(nom).normalized(QString::NormalizationForm_D);
    const bool elide = !n.isEmpty() && QStringLiteral("AEIOUYH").contains(n.at(0).toUpper());
    return (elide ? "d'" : "de ") + nom;
}

} // namespace

Numero1::Numero1(EtatAppli& etat, plat::Dialogues& dialogues, plat::Registre& registre, QWidget* parent)
    : QMainWindow(parent), m_etat(etat), m_dialogues(dialogues), m_registre(registre),
      m_generateur(std::random_device{}()) {
    initRessourcesNumero1();
    setObjectName(QStringLiteral("Numero1"));
    setWindowTitle(QString::fromUtf8(Titre));
    setWindowIcon(iconeAppli());
    m_aleatoire = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(m_generateur); };
    m_pic = new ZonePic(this);
    setCentralWidget(m_pic);
    connect(m_pic, &ZonePic::sourisDeplacee, this, &Numero1::Pic_MouseMove);
    connect(m_pic, &ZonePic::redimensionnee, this, &Numero1::Pic_Resize);
    creeMenus();
    m_attente = std::make_unique<FenetresAttente>(m_etat,
                                                  CibleAnnulation{this,
                                                                  [this] {
                                                                      if (m_impression)
                                                                          m_impression->KillDoc();
                                                                  }},
                                                  this);
}

Numero1::~Numero1() = default;

void Numero1::creeMenus() {
    for (const Menu& m : barreMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.libelle));
        menu->setObjectName(QString::fromLatin1(m.nom));
        menu->menuAction()->setObjectName(QString::fromLatin1(m.nom));
        for (const Element& e : m.elements) {
            if (!e.nom) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromUtf8(e.libelle));
            a->setObjectName(QString::fromLatin1(e.nom));
            if (e.raccourci != Aucun) a->setShortcut(QKeySequence(e.raccourci));
            a->setEnabled(e.actif);
            connect(a, &QAction::triggered, this, e.commande);
        }
    }
    action(QStringLiteral("MenSimplifie"))->setCheckable(true);
    action(QStringLiteral("MenComplet"))->setCheckable(true);
}

QAction* Numero1::action(const QString& nom) const {
    const auto actions = menuBar()->findChildren<QAction*>(nom);
    return actions.isEmpty() ? nullptr : actions.front();
}

void Numero1::Form_Load(const std::vector<std::string>& arguments) {
    std::error_code ec;
    const std::string courant = std::filesystem::current_path(ec).string();
    m_etat.LigneCommande = LigneCommande::texte(arguments);
    m_etat.CodeCommande = LigneCommande::code(m_etat.LigneCommande);
    DossiersSysteme();
    const std::string dossier = LigneCommande::dossier(arguments, courant);
    if (!dossier.empty()) {
        m_etat.DossierAppli = dossier;
        std::filesystem::current_path(dossier, ec);
        num::ChoisitDossierDonnees(m_etat, sourcesSysteme());
    }
    ParamPerso(0);
    m_etat.EtudeCourante = 0;
    for (auto& nom : m_etat.ThemeCourant.Noms)
        nom.clear();

    // Without a window manager a maximized window keeps its first size: start at the screen's size.
    if (const QScreen* ecran = screen()) resize(ecran->availableSize());
    showMaximized();
    // The rest runs from the event loop once the window is on screen (its first paint), so that it comes
    // up before the picture is drawn and the files are looked at; at the latest after a moment, should
    // the window not be painted at all.
    m_demarrageEnCours = true;
    m_suiteDemarrage = [this, arguments, courant] { suiteDemarrage(arguments, courant); };
    connect(
        m_pic, &ZonePic::premierAffichage, this,
        [this] { QTimer::singleShot(0, this, &Numero1::lanceSuiteDemarrage); }, Qt::SingleShotConnection);
    QTimer::singleShot(500, this, &Numero1::lanceSuiteDemarrage);
}

void Numero1::lanceSuiteDemarrage() {
    if (!m_suiteDemarrage) return;
    const std::function<void()> suite = std::move(m_suiteDemarrage);
    m_suiteDemarrage = nullptr;
    suite();
}

void Numero1::suiteDemarrage(const std::vector<std::string>& arguments, const std::string& courant) {
    if (m_fin) return; // ended before the start-up was over
    ImageOuverture();

    AssociationFichiers(m_registre).AssocieExtension(".num", "NumeroLAR", m_etat.DossierAppli, "Num2");
    // The desktop's files are written only on the user's command (Num2 --associer-bureau).
    AssociationFichiers::retireCopiesBureau(QCoreApplication::applicationFilePath().toStdString());

    int16_t ok = 0;
    const std::string theme = LigneCommande::theme(arguments, courant);
    if (!theme.empty()) {
        const std::filesystem::path p(theme);
        m_etat.DossierTheme = plat::Dossiers::avecBarre(p.parent_path().string());
        m_etat.FichierTheme = p.filename().string();
        OuvreTheme(ok);
    }
    LitDerniersThemes(ok != 0);
    m_demarrageEnCours = false;
    m_demarrageTermine = true;
}

void Numero1::ouvreThemeTransmis(const std::string& chemin) {
    if (chemin.empty()) return;
    if (m_themesTransmis.size() >= ThemesTransmisMax ||
        std::find(m_themesTransmis.begin(), m_themesTransmis.end(), chemin) != m_themesTransmis.end())
        return;
    m_themesTransmis.push_back(chemin);
    if (!m_attenteTransmis) {
        m_attenteTransmis = new QTimer(this);
        m_attenteTransmis->setSingleShot(true);
        connect(m_attenteTransmis, &QTimer::timeout, this, &Numero1::ouvreThemesEnAttente);
    }
    m_attenteTransmis->start(0);
}

void Numero1::ouvreThemesEnAttente() {
    if (m_fin || m_themesTransmis.empty()) return;
    // The entry window of a chart cannot open over another dialog or amid the start-up: the chart waits.
    if (m_demarrageEnCours || QApplication::activeModalWidget()) {
        m_attenteTransmis->start(200);
        return;
    }
    const std::string chemin = m_themesTransmis.front();
    m_themesTransmis.erase(m_themesTransmis.begin());
    montreAuPremierPlan();
    if (chemin[0] != '/') {
        m_dialogues.message(MessageThemeIllisible(chemin, "chemin incomplet"),
                            plat::BtnOk | plat::IconeExclamation, TitreAppli);
    } else if (!OuvreChemin(chemin)) {
        // The user keeps the current chart: the other one waits until that one is saved.
        m_themeDiffere = chemin;
    } else if (m_themeDiffere == chemin) {
        m_themeDiffere.clear();
    }
    if (!m_themesTransmis.empty()) m_attenteTransmis->start(0);
}

void Numero1::montreAuPremierPlan() {
    if (isMinimized()) showMaximized();
    raise();
    activateWindow();
}

bool Numero1::OuvreChemin(const std::string& chemin) {
    std::string raison;
    FicheTheme essai;
    if (!LitTheme(chemin, essai, &raison)) {
        m_dialogues.message(MessageThemeIllisible(chemin, raison), plat::BtnOk | plat::IconeExclamation,
                            TitreAppli);
        return true;
    }
    if (!RemplacementAccepte()) return false;
    const std::filesystem::path p(chemin);
    m_etat.DossierTheme = plat::Dossiers::avecBarre(p.parent_path().string());
    m_etat.FichierTheme = p.filename().string();
    int16_t ok = 0;
    OuvreTheme(ok);
    return true;
}

bool Numero1::RemplacementAccepte() {
    if (!ThemeNonEnregistre(m_etat)) return true;
    const std::string nom = cp1252VersUtf8(NomUsuel(m_etat.ThemeCourant));
    const int r = m_dialogues.message("Le thème " + deNom(nom) + " n'est pas enregistré. L'enregistrer ?",
                                      plat::BtnOuiNonAnnuler | plat::IconeQuestion, TitreAppli);
    if (r == plat::RepNon) return true;
    if (r != plat::RepOui) return false;
    int16_t ok = 0;
    EnregistreTheme(m_etat.ThemeCourant, 0, ok);
    return ok != 0;
}

void Numero1::proposeThemeDiffere() {
    if (m_themeDiffere.empty() || ThemeNonEnregistre(m_etat)) return;
    const std::string chemin = std::move(m_themeDiffere);
    m_themeDiffere.clear();
    const int r = m_dialogues.message("Le thème " + chemin +
                                          " reçu tout à l'heure n'a pas été ouvert. L'ouvrir maintenant ?",
                                      plat::BtnOuiNon | plat::IconeQuestion, TitreAppli);
    if (r == plat::RepOui) OuvreChemin(chemin);
}

void Numero1::ImageOuverture() {
    m_pic->efface();
    ImageOuverture::dessine(m_pic->image(), m_pic->size(), m_pic->couleurFond(), m_aleatoire);
    m_pic->update();
}

void Numero1::Pic_Resize() {
    // The picture keeps its drawing; a new size redraws the study, or the opening picture while nothing
    // else was ever drawn. Once the resizing is over, so that a drag of the window's edge draws once
    // and a page that sizes the picture area does not start itself again.
    if (m_redessinPrevu) return;
    m_redessinPrevu = true;
    QTimer::singleShot(0, this, [this] {
        m_redessinPrevu = false;
        if (m_etat.Sortie == 1) {
            AfficheEtude();
        } else if (m_etat.Sortie == 0 && isVisible() && !m_demarrageEnCours) {
            // During the start-up the picture is drawn once, by the start-up itself.
            ImageOuverture();
        }
    });
}

void Numero1::AfficheEtude() {
    switch (m_etat.EtudeCourante) {
    case 1:
        EtudeNaissance();
        break;
    case 2:
        EtudeAnnee();
        break;
    case 3:
        EtudeLettres(0);
        break;
    case 4:
        EtudeLettres(-1);
        break;
    case 5:
        EtudeUnion();
        break;
    case 6:
        EtudeMois();
        break;
    case EtudeLigneDeVie:
        EtudeVie();
        break;
    case 10:
        MontreInterpretation();
        break;
    default:
        break;
    }
    activeEtude();
}

void Numero1::activeEtude() {
    for (const char* nom : {"menImprimer", "MenEnrSous", "MenEnregistrer"})
        action(QLatin1String(nom))->setEnabled(true);
}

void Numero1::OuvreTheme(int16_t& ok) {
    if (m_etat.FichierTheme.empty()) return;
    ok = 0;
    // Only a chart the entry window would take comes in; anything else is named, with the reason.
    const std::string chemin = m_etat.DossierTheme + m_etat.FichierTheme;
    std::string raison;
    FicheTheme essai;
    if (!LitTheme(chemin, essai, &raison)) {
        m_dialogues.message(MessageThemeIllisible(chemin, raison), plat::BtnOk | plat::IconeExclamation,
                            TitreAppli);
        return;
    }
    ok = -1;
    ChargeTheme();
    CocheTypeCalcul(m_etat.ThemeCourant.Genre);
    m_etat.NouvelleSaisie = 0;
    MontreSaisie();
    if (!m_etat.Annule && (m_etat.EtudeCourante == 3 || m_etat.EtudeCourante == 4)) MontrePlage();
    if (!m_etat.Annule) {
        if (m_etat.EtudeCourante == 10) {
            MontreInterpretation();
        } else {
            m_etat.Sortie = 1;
            AfficheEtude();
        }
    }
    for (const char* nom : {"MenEnrSous", "MenEnregistrer"})
        action(QLatin1String(nom))->setEnabled(true);
}

bool Numero1::QuitteApplication() {
    int16_t ok = -1;
    // An empty session, or a chart the program would itself refuse, is nothing to save.
    if (ThemeValide(m_etat.ThemeCourant)) {
        if (m_etat.ThemeCourant.Enregistre == 0)
            EnregistreTheme(m_etat.ThemeCourant, 0, ok);
        else if (!RemplacementAccepte()) // a saved chart changed since
            ok = 0;
    }
    if (!ok) return false;
    ParamPerso(-1);
    return true;
}

void Numero1::finDeSession() {
    if (m_fin) return;
    m_fin = true;
    sauveSansQuestion();
}

void Numero1::sauveSansQuestion() {
    ParamPerso(-1);
}

void Numero1::closeEvent(QCloseEvent* e) {
    // Unsaved variants of the name workbench are asked about first; cancelling keeps the program.
    if (!m_fin && m_noms && m_noms->isVisible() && !m_noms->close()) {
        e->ignore();
        return;
    }
    if (!m_fin) {
        m_fin = true; // no second question while this one is open
        const bool aPerdre = ThemeNonEnregistre(m_etat);
        if (QuitteApplication()) {
            QTimer::singleShot(0, this, &QApplication::closeAllWindows);
        } else if (aPerdre) {
            // The user declined the save to keep the chart typed: the program stays.
            m_fin = false;
            e->ignore();
            return;
        }
        // A chart already saved: closing the window ends the program even when the save is declined.
    }
    e->accept();
}

void Numero1::CocheTypeCalcul(int16_t genre) {
    m_coches = ReglesMenu::CocheTypeCalcul(genre, m_etat.ThemeCourant);
    appliqueCoches();
}

void Numero1::appliqueCoches() {
    action(QStringLiteral("MenSimplifie"))->setChecked(m_coches.simplifie);
    action(QStringLiteral("MenComplet"))->setChecked(m_coches.complet);
}

bool Numero1::ThemeRequis() {
    if (ReglesMenu::aUnNom(m_etat.ThemeCourant)) return true;
    m_dialogues.message(ReglesMenu::MessageThemeRequis, plat::BtnOk, TitreAppli);
    return false;
}

void Numero1::Pic_MouseMove(float x, float y) {
    if (!m_bulles.deplacement(x, y, m_reperes)) return;
    const QString bulle = QString::fromStdString(m_bulles.bulle());
    m_pic->setToolTip(bulle);
    if (QToolTip::isVisible()) {
        if (bulle.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(QCursor::pos(), bulle, m_pic);
        }
    }
}

// Commands

void Numero1::menNouveau_Click() {
    if (!RemplacementAccepte()) return;
    m_etat.NouvelleSaisie = -1;
    MontreSaisie();
    if (m_etat.Annule) return;
    ParamPerso(-1);
    m_etat.Sortie = 1;
    AfficheEtude();
}

void Numero1::menOuvrir_Click() {
    if (!RemplacementAccepte()) return;
    int16_t ok = 0;
    ChoisitTheme(ok);
    if (ok) OuvreTheme(ok);
}

void Numero1::MenBibliotheque_Click() {
    BibliothequeThemes::Montre(
        m_bibliotheque, m_etat, m_dialogues, [this](const std::string& chemin) { OuvreFichier(chemin); },
        this);
}

// A chart chosen elsewhere than in the open dialog (the library) goes on exactly as after that dialog.
void Numero1::OuvreFichier(const std::string& chemin) {
    if (!OuvreChemin(chemin)) return;
    raise();
    activateWindow();
}

BibliothequeThemes* Numero1::bibliotheque() const {
    return m_bibliotheque.data();
}

void Numero1::MenEnregistrer_Click() {
    int16_t ok = 0;
    EnregistreTheme(m_etat.ThemeCourant, 0, ok);
    if (ok) proposeThemeDiffere();
}

void Numero1::MenEnrSous_Click() {
    int16_t ok = 0;
    EnregistreTheme(m_etat.ThemeCourant, -1, ok);
    if (ok) proposeThemeDiffere();
}

void Numero1::menImprimer_Click() {
    m_etat.Sortie = 2;
    AfficheEtude();
}

void Numero1::MenQuitter_Click() {
    if (m_noms && m_noms->isVisible() && !m_noms->close()) return;
    if (!QuitteApplication()) return;
    m_fin = true;
    QApplication::closeAllWindows();
}

void Numero1::menCours_Click() {
    MontreCours();
}

void Numero1::MenInterpret1_Click() {
    MontreInterpretation();
}

void Numero1::MenNat1_Click() {
    m_etat.Sortie = 1;
    EtudeNaissance();
}

void Numero1::MenMois_Click() {
    m_etat.Sortie = 1;
    EtudeMois();
}

void Numero1::MenMoisSuiv_Click() {
    ReglesMenu::moisSuivant(m_etat.ThemeCourant);
    m_etat.Sortie = 1;
    EtudeMois();
}

void Numero1::MenMoisPrec_Click() {
    ReglesMenu::moisPrecedent(m_etat.ThemeCourant);
    m_etat.Sortie = 1;
    EtudeMois();
}

void Numero1::MenPrev1_Click() {
    m_etat.Sortie = 1;
    EtudeAnnee();
}

void Numero1::MenAnSuiv_Click() {
    ReglesMenu::anneeSuivante(m_etat.ThemeCourant);
    m_etat.Sortie = 1;
    EtudeAnnee();
}

void Numero1::MenAnPrec_Click() {
    ReglesMenu::anneePrecedente(m_etat.ThemeCourant);
    m_etat.Sortie = 1;
    EtudeAnnee();
}

void Numero1::MenLet_Click() {
    if (!ThemeRequis()) return;
    m_etat.EtudeCourante = 3;
    MontrePlage();
    if (m_etat.Annule) return;
    m_etat.Sortie = 1;
    EtudeLettres(0);
}

void Numero1::menAnnAnn_Click() {
    if (!ThemeRequis()) return;
    m_etat.EtudeCourante = 4;
    MontrePlage();
    if (m_etat.Annule) return;
    m_etat.Sortie = 1;
    EtudeLettres(-1);
}

void Numero1::MenCompar1_Click() {
    if (!ThemeRequis()) return;
    m_etat.SecondIntervenant = -1;
    m_etat.EtudeCourante = 5;
    int16_t ok = 0;
    ChoisitTheme(ok);
    const std::string second = m_etat.DossierTheme2 + m_etat.FichierTheme2;
    std::error_code ec;
    std::string raison;
    if (ok && plat::Dossiers::existe(second) && std::filesystem::file_size(second, ec) > 0 &&
        !LitTheme(second, m_etat.ThemeSecond, &raison)) {
        // No chart: the second person is entered afresh.
        m_dialogues.message(MessageThemeIllisible(second, raison), plat::BtnOk | plat::IconeExclamation,
                            TitreAppli);
        ok = 0;
    }
    m_etat.NouvelleSaisie = ok ? 0 : -1;
    MontreSaisie();
    m_etat.SecondIntervenant = 0;
    if (!m_etat.Annule) {
        m_etat.Sortie = 1;
        EtudeUnion();
    }
    ParamPerso(-1);
}

void Numero1::MenNoms_Click() {
    MontreNoms();
}

void Numero1::MenVie_Click() {
    m_etat.Sortie = 1;
    EtudeVie();
}

// The years of the life line, asked in the year-range window, then the page.
void Numero1::MenViePeriode_Click() {
    if (!ThemeRequis()) return;
    if (m_etat.ThemeCourant.Genre == GenreSociete) {
        m_dialogues.message(MessageLigneDeVieSociete, plat::BtnOk, TitreAppli);
        return;
    }
    m_etat.EtudeCourante = EtudeLigneDeVie;
    MontrePlage();
    if (m_etat.Annule) return;
    m_etat.Sortie = 1;
    EtudeVie();
}

void Numero1::MenSimplifie_Click() {
    if (m_etat.ThemeCourant.Genre != GenreSociete) {
        CocheTypeCalcul(GenreSimplifie);
    } else {
        appliqueCoches(); // the click toggled the mark; put it back
    }
}

void Numero1::MenComplet_Click() {
    if (m_etat.ThemeCourant.Genre != GenreSociete) {
        CocheTypeCalcul(GenrePersonne);
    } else {
        appliqueCoches();
    }
}

void Numero1::MenBackup_Click() {
    m_etat.OperationCopie = 379;
    MontreCopie();
}

void Numero1::MenRestore_Click() {
    m_etat.OperationCopie = 380;
    MontreCopie();
}

void Numero1::menAPropos_Click() {
    MontreAPropos();
}

// Pages, windows and chart files of the other parts of the application plug in below.

namespace {

// The printing notice and the cancel window around a printed page.
class SuiviFenetres : public SuiviImpression {
public:
    SuiviFenetres(EtatAppli& etat, FenetresAttente& attente) : m_etat(etat), m_attente(attente) {}
    void debut(const std::string&) override {
        m_etat.AnnulationDemandee = 0;
        m_attente.MontreImpression();
        // The main window stays enabled: the cancel window is its child and would be disabled with it.
        m_attente.Esc().show();
    }
    bool annule() override {
        QApplication::processEvents();
        return m_etat.AnnulationDemandee != 0;
    }
    void fin() override {
        m_attente.Esc().hide();
        m_attente.CacheImpression();
    }

private:
    EtatAppli& m_etat;
    FenetresAttente& m_attente;
};

} // namespace

namespace {

// A modeless window raised again while it is open, made afresh otherwise.
template <typename Fenetre, typename Cree> void montreNonModale(QPointer<Fenetre>& fenetre, Cree cree) {
    if (fenetre && fenetre->isVisible()) {
        if (fenetre->isMinimized()) fenetre->showNormal();
        fenetre->raise();
        fenetre->activateWindow();
        return;
    }
    delete fenetre.data();
    fenetre = cree();
    fenetre->show();
    fenetre->activateWindow();
}

} // namespace

void Numero1::dessinePage(void (*procedure)(Page&)) {
    // A tip names a number of the page it was shown over: it goes with that page.
    if (QToolTip::isVisible() && QToolTip::text() == m_pic->toolTip()) QToolTip::hideText();
    m_pic->setToolTip(QString());
    m_bulles.oublie();
    SurfaceImage surface(m_pic->image(), m_pic->logicalDpiX() > 0 ? m_pic->logicalDpiX() : 96, m_pic->width(),
                         m_pic->height());
    Page page(m_etat, surface, m_reperes, m_dialogues);
    procedure(page);
    surface.image();
    // The names under the mouse, for those who cannot point at the numbers.
    m_pic->setAccessibleDescription(QString::fromStdString(InfoBulles::descriptionPage(m_reperes)));
    m_pic->update();
    // However the page was reached (a menu, a shortcut, a redraw), a study of a chart on screen can be
    // saved and printed.
    if (!NomComplet(0, m_etat.ThemeCourant).empty()) activeEtude();
}

void Numero1::imprimePage(void (*procedure)(Page&), bool second, bool paysage) {
    if (NomComplet(0, second ? m_etat.ThemeSecond : m_etat.ThemeCourant).empty()) {
        // Only the message: no printer document is opened for nothing.
        SurfaceEnregistree rien(0, 0);
        Page page(m_etat, rien, m_reperes, m_dialogues);
        procedure(page);
        return;
    }
    SortieImprimante sortie;
    sortie.setTitre(Page::TitreTravail(m_etat));
    sortie.setPaysage(paysage);
    if (!sortie.ouvre(m_dialogues)) return;
    SuiviFenetres suivi(m_etat, *m_attente);
    m_impression = &sortie.surface();
    Page page(m_etat, sortie.surface(), m_reperes, m_dialogues, &suivi);
    procedure(page);
    m_impression = nullptr;
    sortie.signaleErreur(m_dialogues);
}

void Numero1::EtudeNaissance() {
    if (m_etat.Sortie == 2)
        imprimePage(&num::EtudeNaissance);
    else
        dessinePage(&num::EtudeNaissance);
}
void Numero1::EtudeAnnee() {
    if (m_etat.Sortie == 2)
        imprimePage(&num::NumeroCal::EtudeAnnee);
    else
        dessinePage(&num::NumeroCal::EtudeAnnee);
}
void Numero1::EtudeLettres(int16_t parAnnee) {
    void (*procedure)(Page&) = parAnnee ? +[](Page& p) { num::EtudeLettres(p, true); }
                                        : +[](Page& p) { num::EtudeLettres(p, false); };
    if (m_etat.Sortie == 2)
        imprimePage(procedure);
    else
        dessinePage(procedure);
}
void Numero1::EtudeUnion() {
    if (m_etat.Sortie == 2)
        imprimePage(&num::GraphiqueUnion, true);
    else
        dessinePage(&num::GraphiqueUnion);
}
void Numero1::EtudeMois() {
    if (m_etat.Sortie == 2)
        imprimePage(&num::NumeroCal::EtudeMois);
    else
        dessinePage(&num::NumeroCal::EtudeMois);
}

// A whole life is wider than high: it goes to the printer on a sheet lying on its side.
void Numero1::EtudeVie() {
    if (m_etat.Sortie == 2)
        imprimePage(&num::LigneDeVie, false, true);
    else
        dessinePage(&num::LigneDeVie);
}

SourcesSysteme Numero1::sourcesSysteme() const {
    SourcesSysteme sources = SourcesPosix();
    sources.dossierDocuments = [] {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    };
    return sources;
}

void Numero1::DossiersSysteme() {
    SourcesSysteme sources = sourcesSysteme();
    // The state may already name the program folder (a test's own folder); the program's folder otherwise.
    const std::string appli = m_etat.DossierAppli;
    sources.dossierProgramme = [appli] { return appli.empty() ? plat::Dossiers::dossierProgramme() : appli; };
    sources.dossierWindows = [] { return plat::Dossiers::dossierWindows(); };
    sources.dossierSysteme = [] { return plat::Dossiers::dossierSysteme(); };
    sources.dossierTemp = [] { return plat::Dossiers::dossierTemp(); };
    sources.valeurRegistre = [this](const std::string& cle) {
        int32_t etat = 0;
        return m_registre.LitValeurRegistre(plat::Registre::RacineMachine, cle, "", etat);
    };
    num::DossiersSysteme(m_etat, sources);
}

void Numero1::ParamPerso(int16_t ecrit) {
    num::ParamPerso(m_etat, ecrit);
}

void Numero1::ChoisitTheme(int16_t& ok) {
    num::ChoisitTheme(m_etat, ok, m_dialogues);
}

void Numero1::ChargeTheme() {
    num::ChargeTheme(m_etat);
}

void Numero1::EnregistreTheme(FicheTheme& theme, int16_t sous, int16_t& ok) {
    int16_t dialogue = sous;
    num::EnregistreTheme(m_etat, theme, dialogue, ok, m_dialogues);
}

// The last charts come back without any question; a file that is gone or unreadable is skipped.
void Numero1::LitDerniersThemes(bool themeOuvert) {
    if (!themeOuvert && plat::Dossiers::existe(m_etat.DossierTheme + m_etat.FichierTheme)) {
        if (LitTheme(m_etat.DossierTheme + m_etat.FichierTheme, m_etat.ThemeCourant))
            m_etat.ThemeSurDisque = m_etat.ThemeCourant;
        CocheTypeCalcul(m_etat.ThemeCourant.Genre);
    }
    if (plat::Dossiers::existe(m_etat.DossierTheme2 + m_etat.FichierTheme2))
        LitTheme(m_etat.DossierTheme2 + m_etat.FichierTheme2, m_etat.ThemeSecond);
}

void Numero1::MontreSaisie() {
    NumSaisie saisie(
        m_etat, m_dialogues, [this](int16_t genre) { CocheTypeCalcul(genre); }, this);
    saisie.exec();
}

void Numero1::MontrePlage() {
    frmPassage passage(m_etat, m_dialogues, this);
    passage.exec();
}

void Numero1::MontreCopie() {
    FrmBackUp copie(m_etat, m_dialogues, this);
    copie.exec();
}

void Numero1::MontreAPropos() {
    AboutBox::Montre(m_aPropos, m_etat, this);
}

void Numero1::MontreCours() {
    FrmCoursLAR::Montre(m_cours, m_etat, m_dialogues, &m_attente->Shape(), this);
}

FrmNoms* Numero1::noms() const {
    return m_noms.data();
}

// Modeless: shown again while it is open, so that its unsaved variants stay.
void Numero1::MontreNoms() {
    montreNonModale(m_noms, [this] {
        return new FrmNoms(
            m_etat, m_dialogues, [this](const FicheTheme& f) { CreeThemeVariante(f); }, this);
    });
}

// A variant becomes the current chart through the entry window, as a new chart; the chart in place
// comes back when the entry is given up.
void Numero1::CreeThemeVariante(const FicheTheme& variante) {
    if (!RemplacementAccepte()) return;
    const FicheTheme ancien = m_etat.ThemeCourant;
    FicheTheme f = variante;
    f.Enregistre = 0;
    f.Plage = {};
    const QDate auj = QDate::currentDate();
    f.JourRef = static_cast<int16_t>(auj.day());
    f.MoisRef = static_cast<int16_t>(auj.month());
    f.AnneeRef = static_cast<int16_t>(auj.year());
    m_etat.ThemeCourant = f;
    m_etat.NouvelleSaisie = 0;
    m_etat.SecondIntervenant = 0;
    m_etat.SaisieSimplifiee = 0;
    m_etat.EtudeCourante = 1;
    MontreSaisie();
    // A confirmed entry always fills the year ranges; closing by the title bar leaves Annule clear but
    // stores nothing.
    if (m_etat.Annule || m_etat.ThemeCourant == f) {
        m_etat.ThemeCourant = ancien;
        CocheTypeCalcul(ancien.Genre);
        return;
    }
    if (m_etat.EtudeCourante == 3 || m_etat.EtudeCourante == 4) MontrePlage();
    if (m_etat.Annule) return;
    ParamPerso(-1);
    if (m_etat.EtudeCourante == 10) {
        MontreInterpretation();
    } else {
        m_etat.Sortie = 1;
        AfficheEtude();
    }
}

Interpretation* Numero1::interpretation() const {
    return m_interpretation.data();
}

// Modeless, like the course window: shown again if it is open, made afresh (and loaded) otherwise.
void Numero1::MontreInterpretation() {
    montreNonModale(m_interpretation, [this] {
        auto* fenetre = new Interpretation(
            m_etat, m_dialogues, m_attente.get(), [this](int16_t genre) { CocheTypeCalcul(genre); }, this);
        fenetre->setRemplacementAccepte([this] { return RemplacementAccepte(); });
        return fenetre;
    });
}

} // namespace num
