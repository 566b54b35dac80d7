/*
 * A top-level window lists chart files from the default charts folder plus the folders the user
 * added, with a filter box, a sortable table and a status line. Scanning runs on a worker thread:
 * demandeLecture counts a pending read and queues balaye on LecteurBibliotheque. The reader sends
 * lots back to recoitLot, which merges them into ModeleBibliotheque, and TriBibliotheque filters
 * and sorts that model for the table. A QFileSystemWatcher on folders and files feeds a
 * single-shot timer that rereads the listed folder owning each change. The added folders and the
 * window size are kept in per-user files.
 */
#include "windows/BibliothequeThemes.h"

#include "files/Chemins.h"
#include "files/DossiersSysteme.h"
#include "files/EtatAppli.h"
#include "pages/EtudeNaissance.h"
#include "pages/Page.h"
#include "pages/SurfaceImage.h"
#include "platform/Dialogues.h"
#include "platform/Processus.h"
#include "platform/composants/LectureFichier.h"
#include "windows/ModeleBibliotheque.h"
#include "windows/TriBibliotheque.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>
#include <sstream>

namespace num {
namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// This text serves both as the filter box's tooltip and as its accessible description.
const char* const AideFiltre = "Tapez une partie d'un nom : les majuscules et les accents ne comptent pas.\n"
                               "Ajoutez des termes sur les nombres et les dates :\n"
                               "  cv:7  Chemin de Vie\n"
                               "  exp:11  Expression\n"
                               "  int:5  Intime\n"
                               "  ap:1  Année Personnelle de l'année en cours\n"
                               "  age:30-40  âge aujourd'hui, de 30 à 40 ans\n"
                               "  jour:14  mois:3  annee:1985  date de naissance ou de création\n"
                               "  genre:personne  genre:simplifiee  genre:societe\n"
                               "Un terme prend une valeur ou un intervalle (annee:1980-1989).\n"
                               "Seuls les thèmes qui répondent à tous les mots et à tous les termes restent.";

// A plain QWidget is a "filler" to a screen reader; this one is a window of its own.
QAccessibleInterface* accessibleFenetre(const QString& cle, QObject* objet) {
    // The factory answers only for objects of this class, matched by class name. For every other
    // object it returns nullptr, so Qt's default interfaces apply.
    if (cle == QLatin1String("num::BibliothequeThemes") && objet && objet->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Window);
    return nullptr;
}

// This is the window size in pixels used when no saved size can be read.
constexpr QSize TailleDefaut(1100, 600);

} // namespace

BibliothequeThemes::BibliothequeThemes(EtatAppli& etat, plat::Dialogues& dialogues,
                                       std::function<void(const std::string&)> ouvre, QWidget* parent)
    : QWidget(parent, Qt::Window), m_etat(etat), m_dialogues(dialogues), m_ouvre(std::move(ouvre)) {
    setObjectName(QStringLiteral("BibliothequeThemes"));
    setWindowTitle(QString::fromUtf8(Titre));
    // Closing destroys the window, which clears the QPointer that Montre checks and, through the
    // destructor, stops the reader's thread.
    setAttribute(Qt::WA_DeleteOnClose);
    // ouvreDossier shows an error message when this function returns false or is unset.
    m_montreDossier = [](const std::string& dossier) {
        return plat::Processus::lance("xdg-open", {dossier});
    };

    // The factory is registered with Qt for the whole process, once for each window that is
    // constructed.
    QAccessible::installFactory(accessibleFenetre);

    // The charts folder, whatever folder a chart was last opened from: that one only seeds the file box.
    m_dossierThemes = AvecBarre(DossierThemesDefaut(m_etat));
    // If the default charts folder does not exist, the program's writable folder is used in its
    // place.
    if (!DossierExiste(m_dossierThemes)) m_dossierThemes = DossierEcriture(m_etat);
    // Per user, like the other files the program writes for itself outside the program folder.
    const std::string donnees = SourcesPosix().dossierDonnees();
    m_fichierDossiers = donnees + FichierDossiersBibliotheque;
    m_fichierTaille = donnees + FichierTaille;
    // m_ajoutes holds only the user-added folders. dossiers() puts m_dossierThemes in front of
    // them.
    m_ajoutes = LitDossiersBibliotheque(m_fichierDossiers);

    // construit must run before any read is requested, because demandeLecture, recoitLot and
    // metAJourEtat use the model, the proxy and the status label it creates.
    construit();

    // The program's own copy of the current chart is no chart of the user's.
    m_lecteur = new LecteurBibliotheque(m_arret, {DossierEcriture(m_etat) + "Dernier.Num"});
    // The reader lives on m_fil and is handed to deleteLater when the thread finishes. Its lots
    // reach this window through a queued connection, so they are handled on the GUI thread.
    m_lecteur->moveToThread(&m_fil);
    connect(&m_fil, &QThread::finished, m_lecteur, &QObject::deleteLater);
    connect(m_lecteur, &LecteurBibliotheque::lot, this, &BibliothequeThemes::recoitLot, Qt::QueuedConnection);
    m_fil.start();

    // The timer gathers bursts of watcher signals. Each call to start() while it is running pushes
    // the timeout back, so a folder collected in m_aRelire is read once per burst.
    m_relecture.setSingleShot(true);
    m_relecture.setInterval(150);
    connect(&m_relecture, &QTimer::timeout, this, [this] {
        // The set is taken and emptied before the reads, which leaves m_aRelire ready for the next
        // burst.
        const QSet<QString> dossiers = std::move(m_aRelire);
        m_aRelire.clear();
        for (const QString& d : dossiers)
            demandeLecture(d);
    });
    // A change in a subfolder reads again the listed folder it belongs to.
    connect(&m_surveillance, &QFileSystemWatcher::directoryChanged, this, [this](const QString& d) {
        // racineDe returns the longest listed folder that is a prefix of the path, and a change
        // outside every listed folder is ignored. AvecBarre adds the final separator so that a
        // listed folder's own path matches its entry.
        if (const std::string r = racineDe(AvecBarre(d.toStdString())); !r.empty()) relitPlusTard(qs(r));
    });
    connect(&m_surveillance, &QFileSystemWatcher::fileChanged, this, [this](const QString& f) {
        if (const std::string r = racineDe(f.toStdString()); !r.empty()) relitPlusTard(qs(r));
    });

    // These are the first reads, one per listed folder, with the default folder first.
    for (const std::string& d : dossiers())
        demandeLecture(qs(d));
}

BibliothequeThemes::~BibliothequeThemes() {
    // The stop flag shared with the reader is set before the thread is asked to quit. wait()
    // returns only once the thread has stopped.
    m_arret = true;
    m_fil.quit();
    m_fil.wait();
}

void BibliothequeThemes::Montre(QPointer<BibliothequeThemes>& fenetre, EtatAppli& etat,
                                plat::Dialogues& dialogues, std::function<void(const std::string&)> ouvre,
                                QWidget* parent) {
    // A null pointer, including one left by a window that closed and deleted itself, builds a new
    // window. Otherwise the existing window is restored if minimized and brought forward, and
    // focus goes to the filter.
    if (!fenetre) fenetre = new BibliothequeThemes(etat, dialogues, std::move(ouvre), parent);
    if (fenetre->isMinimized()) fenetre->showNormal();
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    fenetre->m_filtre->setFocus();
}

void BibliothequeThemes::construit() {
    // The model receives the current year, read once when the window is built.
    m_modele = new ModeleBibliotheque(QDate::currentDate().year(), this);
    m_tri = new TriBibliotheque(*m_modele, this);

    m_filtre = new QLineEdit(this);
    m_filtre->setObjectName(QStringLiteral("TxtFiltre"));
    m_filtre->setClearButtonEnabled(true);
    m_filtre->setPlaceholderText(QStringLiteral("Filtrer : nom, cv:7, exp:11, mois:3, annee:1985…"));
    m_filtre->setToolTip(QString::fromUtf8(AideFiltre));
    m_filtre->setAccessibleName(QStringLiteral("Filtrer les thèmes"));
    m_filtre->setAccessibleDescription(QString::fromUtf8(AideFiltre));
    // This looks for the QToolButton children that setClearButtonEnabled added and gives them an
    // accessible name and a tooltip. If none is found, nothing changes.
    for (QToolButton* effacer : m_filtre->findChildren<QToolButton*>()) {
        effacer->setAccessibleName(QStringLiteral("Effacer le filtre"));
        effacer->setToolTip(QStringLiteral("Effacer le filtre"));
    }
    m_erreurFiltre = new QLabel(this);
    m_erreurFiltre->setObjectName(QStringLiteral("LibErreurFiltre"));
    m_erreurFiltre->setWordWrap(true);
    m_erreurFiltre->hide();
    // Each edit parses the filter again. Parse errors are shown one per line under the box, which
    // is hidden when there are none, and the status line follows the new filtered count.
    connect(m_filtre, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_tri->setFiltre(t);
        const std::vector<std::string>& erreurs = m_tri->filtre().erreurs();
        QStringList lignes;
        for (const std::string& e : erreurs)
            lignes.push_back(qs(e));
        m_erreurFiltre->setText(lignes.join(QLatin1Char('\n')));
        m_erreurFiltre->setVisible(!lignes.isEmpty());
        metAJourEtat();
    });

    auto* ajouter = new QPushButton(QStringLiteral("&Ajouter un dossier..."), this);
    ajouter->setObjectName(QStringLiteral("CmdAjouter"));
    connect(ajouter, &QPushButton::clicked, this, &BibliothequeThemes::choisitDossier);

    m_grille = new QTableView(this);
    m_grille->setObjectName(QStringLiteral("GrilleThemes"));
    m_grille->setModel(m_tri);
    m_grille->setSortingEnabled(true);
    m_grille->sortByColumn(ModeleBibliotheque::ColNom, Qt::AscendingOrder);
    m_grille->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grille->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grille->setWordWrap(false);
    m_grille->verticalHeader()->hide();
    m_grille->horizontalHeader()->setStretchLastSection(true);
    m_grille->setContextMenuPolicy(Qt::CustomContextMenu);
    // Measuring every row would cost as much as reading the charts: the widths are set once.
    const int largeurs[] = {220, 200, 90, 50, 100, 85, 60, 160, 240, 120};
    // There is one pixel width per column, indexed by column number. The array has ten entries, so
    // NbColonnes must not exceed ten.
    for (int c = 0; c < ModeleBibliotheque::NbColonnes; ++c)
        m_grille->horizontalHeader()->resizeSection(c, largeurs[c]);
    // Double click and Enter.
    connect(m_grille, &QTableView::activated, this, &BibliothequeThemes::ouvre);
    // The menu is built for each request and deleted when it closes. It is positioned from the
    // viewport coordinates the signal gives for a table view.
    connect(m_grille, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu* menu = menuContextuel(m_grille->indexAt(p));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_grille->viewport()->mapToGlobal(p));
    });
    // From the filter, the arrow keys go down into the list.
    auto* versListe =
        new QShortcut(QKeySequence(Qt::Key_Down), m_filtre, nullptr, nullptr, Qt::WidgetShortcut);
    // The Down shortcut acts only while the filter has focus. It moves focus to the table and
    // makes the first visible row current when no row is current.
    connect(versListe, &QShortcut::activated, this, [this] {
        m_grille->setFocus();
        if (!m_grille->currentIndex().isValid() && m_tri->rowCount() > 0)
            m_grille->setCurrentIndex(m_tri->index(0, 0));
    });
    // Escape goes through close(), so closeEvent still saves the size.
    auto* fermer = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(fermer, &QShortcut::activated, this, &QWidget::close);

    m_etatLecture = new QLabel(this);
    m_etatLecture->setObjectName(QStringLiteral("LibEtat"));

    auto* haut = new QHBoxLayout;
    haut->addWidget(m_filtre, 1);
    haut->addWidget(ajouter);
    auto* couches = new QVBoxLayout(this);
    couches->addLayout(haut);
    couches->addWidget(m_erreurFiltre);
    couches->addWidget(m_grille, 1);
    couches->addWidget(m_etatLecture);
    m_grille->setMinimumSize(300, 150);

    // The size the user left, else the usual one, within the screen either way.
    QSize taille = TailleDefaut;
    std::string texte;
    if (comp::LitFichierRegulier(m_fichierTaille, texte, 256) == comp::Lecture::Lue) {
        std::istringstream in(texte);
        int l = 0, h = 0;
        // A saved size must be two positive numbers below 100000, otherwise 1100x600 is kept. For
        // example, "1300 900" on a screen with 1280x1024 available gives a room of 1264x984, and
        // the window opens at 1264x900.
        if (in >> l >> h && l > 0 && h > 0 && l < 100000 && h < 100000) taille = QSize(l, h);
    }
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        // Room for the frame the window manager adds.
        const QSize place = ecran->availableGeometry().size() - QSize(16, 40);
        taille = taille.boundedTo(place).expandedTo(minimumSizeHint());
    }
    resize(taille);
    // m_tailleLue remembers the size as applied, so enregistreTaille writes only when the user has
    // changed it.
    m_tailleLue = taille;
    metAJourEtat();
}

void BibliothequeThemes::closeEvent(QCloseEvent* event) {
    enregistreTaille();
    QWidget::closeEvent(event);
}

void BibliothequeThemes::enregistreTaille() {
    // A maximized or full-screen window saves its normal geometry, so the next opening does not
    // start at full-screen size.
    const QSize taille = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
    if (taille == m_tailleLue || !taille.isValid()) return;
    std::error_code ec;
    // The per-user data folder is created if needed. A failure here is ignored and shows up as a
    // failed write.
    std::filesystem::create_directories(std::filesystem::path(m_fichierTaille).parent_path(), ec);
    std::string erreur;
    // A size not kept costs nothing but the next opening's size: no message.
    if (RemplaceFichier(m_fichierTaille,
                        std::to_string(taille.width()) + " " + std::to_string(taille.height()) + "\n", erreur))
        m_tailleLue = taille;
}

// The longest match wins: with /a/ and /a/b/ both listed, /a/b/x.num belongs to /a/b/. The test
// compares plain string prefixes, and an empty result means no listed folder holds the path.
std::string BibliothequeThemes::racineDe(const std::string& chemin) const {
    std::string racine;
    for (const std::string& d : dossiers())
        if (chemin.starts_with(d) && d.size() > racine.size()) racine = d;
    return racine;
}

// The default folder comes first, and an added folder equal to it is skipped so it is not listed
// twice.
std::vector<std::string> BibliothequeThemes::dossiers() const {
    std::vector<std::string> d{m_dossierThemes};
    for (const std::string& a : m_ajoutes)
        if (a != m_dossierThemes) d.push_back(a);
    return d;
}

void BibliothequeThemes::demandeLecture(const QString& dossier) {
    // A folder is watched only if it exists and is not watched yet. The read is requested either
    // way.
    if (!m_surveillance.directories().contains(dossier) && DossierExiste(dossier.toStdString()))
        m_surveillance.addPath(dossier);
    // m_enCours counts the requested reads whose final lot has not arrived yet. recoitLot
    // decrements it on each lot marked fin.
    ++m_enCours;
    metAJourEtat();
    // The call is queued by name through the meta-object system, so balaye runs on the reader's
    // thread. The name must match an invokable member of LecteurBibliotheque.
    QMetaObject::invokeMethod(m_lecteur, "balaye", Qt::QueuedConnection, Q_ARG(QString, dossier));
}

void BibliothequeThemes::relitPlusTard(const QString& dossier) {
    m_aRelire.insert(dossier);
    m_relecture.start();
}

// A lot for a folder that is no longer listed is not merged, but its fin still counts down
// m_enCours.
void BibliothequeThemes::recoitLot(const LotBibliotheque& lot) {
    const std::vector<std::string> listes = dossiers();
    const std::string racine = lot.dossier.toStdString();
    const bool suivi = std::find(listes.begin(), listes.end(), racine) != listes.end();
    if (suivi) {
        QStringList aSurveiller;
        const QStringList dossiersSuivis = m_surveillance.directories();
        for (const FicheBibliotheque& f : lot.fiches) {
            const QString chemin = qs(f.chemin);
            // Changes made in place, without a new file, are only seen on the file itself.
            if (f.empreinte.taille >= 0 && !m_fichiersSurveilles.contains(chemin)) {
                m_fichiersSurveilles.insert(chemin);
                aSurveiller.push_back(chemin);
            }
            // The subfolders too, for the files added to them.
            const QString sousDossier = qs(f.dossier);
            // Each subfolder seen in the fiches is watched once, even when many fiches share it
            // and even within a single lot.
            if (f.dossier != racine && !dossiersSuivis.contains(sousDossier) &&
                !aSurveiller.contains(sousDossier))
                aSurveiller.push_back(sousDossier);
        }
        if (!aSurveiller.isEmpty()) m_surveillance.addPaths(aSurveiller);
        // Paths reported gone are unwatched and forgotten, then dropped from the model after the
        // new fiches are merged.
        QStringList partis;
        for (const std::string& p : lot.partis) {
            partis.push_back(qs(p));
            m_fichiersSurveilles.remove(qs(p));
        }
        if (!partis.isEmpty()) m_surveillance.removePaths(partis);
        m_modele->integre(std::vector<FicheBibliotheque>(lot.fiches));
        m_modele->retire(lot.partis);
    }
    if (lot.fin && m_enCours > 0) --m_enCours;
    // After the final lot, the root's readable charts are counted again. The root is erased from
    // m_sansTheme and added back only when it holds no readable fiche, so it appears there at most
    // once.
    if (suivi && lot.fin) {
        int themes = 0;
        for (int l = 0; l < m_modele->rowCount(); ++l)
            if (m_modele->fiche(l).lisible && m_modele->fiche(l).chemin.starts_with(racine)) ++themes;
        std::erase(m_sansTheme, racine);
        if (themes == 0) m_sansTheme.push_back(racine);
    }
    metAJourEtat();
    // lectureTerminee is emitted when the last pending read ends, whichever folder it was for.
    if (lot.fin && m_enCours == 0) emit lectureTerminee();
}

// For example, 12 rows with 2 unreadable, a filter showing 3 and one pending read give "Lecture
// des dossiers… 3 affichés sur 10 thèmes, 2 fichiers illisibles".
void BibliothequeThemes::metAJourEtat() {
    const int total = m_modele->rowCount();
    const int illisibles = m_modele->nbIllisibles();
    const int themes = total - illisibles;
    QString texte = themes == 1 ? QStringLiteral("1 thème") : QStringLiteral("%1 thèmes").arg(themes);
    // The comparison uses the full row count, unreadable rows included, to tell whether the filter
    // hides any row.
    if (m_tri->rowCount() != total)
        texte = (m_tri->rowCount() <= 1 ? QStringLiteral("%1 affiché sur %2")
                                        : QStringLiteral("%1 affichés sur %2"))
                    .arg(m_tri->rowCount())
                    .arg(texte);
    if (illisibles > 0)
        texte += illisibles == 1 ? QStringLiteral(", 1 fichier illisible")
                                 : QStringLiteral(", %1 fichiers illisibles").arg(illisibles);
    if (m_enCours > 0) texte = QStringLiteral("Lecture des dossiers… ") + texte;
    for (const std::string& d : m_sansTheme)
        texte += QStringLiteral(" ; aucun thème dans ") + qs(d);
    m_etatLecture->setText(texte);
}

void BibliothequeThemes::choisitDossier() {
    std::string dossier;
    // The dialog starts in the default charts folder, and cancelling leaves everything unchanged.
    if (!m_dialogues.choisirDossier("Ajouter un dossier à la bibliothèque", m_dossierThemes, dossier)) return;
    ajouteDossier(dossier);
}

void BibliothequeThemes::ajouteDossier(const std::string& dossierDonne) {
    const std::string dossier = AvecBarre(dossierDonne);
    const std::vector<std::string> listes = dossiers();
    // The separator is added first, so "/a" and "/a/" count as the same folder. Empty paths and
    // folders already listed, the default one included, are ignored.
    if (dossier.empty() || std::find(listes.begin(), listes.end(), dossier) != listes.end()) return;
    m_ajoutes.push_back(dossier);
    // The list is saved before the read is requested.
    enregistreDossiers();
    demandeLecture(qs(dossier));
}

void BibliothequeThemes::retireDossier(const std::string& dossier) {
    const auto it = std::find(m_ajoutes.begin(), m_ajoutes.end(), dossier);
    // Only added folders can be removed. The default charts folder stays even if it was also saved
    // among the added ones.
    if (it == m_ajoutes.end() || dossier == m_dossierThemes) return;
    m_ajoutes.erase(it);
    enregistreDossiers();
    std::erase(m_sansTheme, dossier);
    // What lies under it, unless another listed folder holds it too.
    QStringList fichiers;
    // Watched files under the folder are collected first, then watched folders, while racineDe,
    // now computed without the removed folder, finds no other listed root. Both kinds are
    // unwatched in a single call.
    for (const QString& f : std::as_const(m_fichiersSurveilles))
        if (f.startsWith(qs(dossier)) && racineDe(f.toStdString()).empty()) fichiers.push_back(f);
    for (const QString& f : fichiers)
        m_fichiersSurveilles.remove(f);
    for (const QString& d : m_surveillance.directories())
        if (d.startsWith(qs(dossier)) && racineDe(d.toStdString()).empty()) fichiers.push_back(d);
    m_surveillance.removePaths(fichiers);
    std::vector<std::string> chemins;
    // Model rows are removed by the same rule, so charts that lie under another listed folder
    // stay.
    for (int l = 0; l < m_modele->rowCount(); ++l)
        if (const std::string& c = m_modele->fiche(l).chemin; c.starts_with(dossier) && racineDe(c).empty())
            chemins.push_back(c);
    m_modele->retire(chemins);
    // The reader is told to forget the folder, and this runs on the reader's own thread.
    QMetaObject::invokeMethod(m_lecteur, "oublie", Qt::QueuedConnection, Q_ARG(QString, qs(dossier)));
    metAJourEtat();
}

void BibliothequeThemes::enregistreDossiers() {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(m_fichierDossiers).parent_path(), ec);
    std::string erreur;
    // Unlike a failure to save the window size, a failure here is reported to the user.
    if (!EcritDossiersBibliotheque(m_fichierDossiers, m_ajoutes, erreur))
        m_dialogues.message("La liste des dossiers de la bibliothèque n'a pas pu être enregistrée dans " +
                                m_fichierDossiers + ".\n" + erreur,
                            plat::BtnOk | plat::IconeExclamation, "");
}

void BibliothequeThemes::ouvre(const QModelIndex& index) {
    if (!index.isValid()) return;
    const FicheBibliotheque& f = m_tri->fiche(index);
    if (!f.lisible) return;
    // A copy: opening may read the folders again and change the list under the reference.
    const std::string chemin = f.chemin;
    if (m_ouvre) m_ouvre(chemin);
}

void BibliothequeThemes::ouvreDossier(const QModelIndex& index) {
    if (!index.isValid()) return;
    const std::string dossier = m_tri->fiche(index).dossier;
    // Having no opener set and the opener returning false both give the same message.
    if (!m_montreDossier || !m_montreDossier(dossier))
        m_dialogues.message("Le dossier " + dossier + " n'a pas pu être ouvert.",
                            plat::BtnOk | plat::IconeExclamation, "");
}

QWidget* BibliothequeThemes::montreNatal(const QModelIndex& index) {
    // An unreadable fiche has no chart to draw, so the function returns nullptr.
    if (!index.isValid() || !m_tri->fiche(index).lisible) return nullptr;
    const FicheBibliotheque& f = m_tri->fiche(index);
    // The page draws from a copy of the program's state: the current chart and its study stay as they are.
    EtatAppli copie = m_etat;
    copie.ThemeCourant = f.fiche;
    copie.Sortie = 1;
    SurfaceImage surface(1280, 800);
    Reperes reperes;
    Page page(copie, surface, reperes, m_dialogues);
    EtudeNaissance(page);
    surface.EndDoc();

    // The preview is a separate top-level window that is deleted when closed, or with the library
    // since the library is its parent.
    auto* fenetre = new QWidget(this, Qt::Window);
    fenetre->setObjectName(QStringLiteral("ApercuNatal"));
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->setWindowTitle(QStringLiteral("Etude de la Naissance : ") + qs(f.nom));
    auto* image = new QLabel;
    image->setObjectName(QStringLiteral("PicNatal"));
    image->setPixmap(QPixmap::fromImage(surface.image()));
    auto* defilement = new QScrollArea(fenetre);
    defilement->setWidget(image);
    auto* couche = new QVBoxLayout(fenetre);
    couche->setContentsMargins(0, 0, 0, 0);
    couche->addWidget(defilement);
    fenetre->resize(1000, 700);
    auto* fermer = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
    connect(fermer, &QShortcut::activated, fenetre, &QWidget::close);
    fenetre->show();
    return fenetre;
}

QMenu* BibliothequeThemes::menuContextuel(const QModelIndex& index) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuTheme"));
    auto ajoute = [menu](const char* nom, const QString& libelle, auto action) {
        QAction* a = menu->addAction(libelle);
        a->setObjectName(QString::fromLatin1(nom));
        QObject::connect(a, &QAction::triggered, menu, action);
        return a;
    };
    if (index.isValid()) {
        // A persistent index follows its row if the list changes while the menu is open. Each
        // handler checks validity again when its action fires.
        const QPersistentModelIndex ligne(index);
        const FicheBibliotheque& f = m_tri->fiche(index);
        if (f.lisible) {
            ajoute("MenOuvrirTheme", QStringLiteral("&Ouvrir"), [this, ligne] { ouvre(ligne); });
            ajoute("MenNatalTheme", QStringLiteral("Etude de la &Naissance"),
                   [this, ligne] { montreNatal(ligne); });
        }
        ajoute("MenOuvrirDossier", QStringLiteral("Ouvrir le &dossier"),
               [this, ligne] { ouvreDossier(ligne); });
        // The remove entry appears only when the chart's root is an added folder other than the
        // default one.
        const std::string dossier = racineDe(f.chemin);
        if (dossier != m_dossierThemes &&
            std::find(m_ajoutes.begin(), m_ajoutes.end(), dossier) != m_ajoutes.end()) {
            menu->addSeparator();
            ajoute("MenRetirerDossier", QStringLiteral("&Retirer ce dossier de la bibliothèque"),
                   [this, dossier] { retireDossier(dossier); });
        }
        menu->addSeparator();
    }
    ajoute("MenAjouterDossier", QStringLiteral("&Ajouter un dossier..."), [this] { choisitDossier(); });
    // Every added folder, even one that holds no chart (any more), can be taken out.
    if (!m_ajoutes.empty()) {
        QMenu* retirer = menu->addMenu(QStringLiteral("Retirer un dossier de la bibliothèque"));
        retirer->setObjectName(QStringLiteral("MenRetirerDossiers"));
        // A '&' in a path is doubled so the menu shows it rather than reading it as a shortcut
        // marker. Each action captures its folder by value, so it removes the right folder
        // whatever happens to m_ajoutes meanwhile.
        for (const std::string& d : m_ajoutes)
            connect(retirer->addAction(qs(d).replace(QLatin1Char('&'), QStringLiteral("&&"))),
                    &QAction::triggered, menu, [this, d] { retireDossier(d); });
    }
    return menu;
}

} // namespace num
