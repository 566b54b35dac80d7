/*
 * Shows the course in five tabs, each a rich-text pane filled from a section of a course file. The
 * lesson scrollbar, the sheet options and the tab strip all end in HScrLecon_Change, which asks
 * PrepareOnglet what the visible tab needs and reloads only when it is told to. Form_Load first
 * titles the lesson menu from a cached list, then loads once. Sections pass through a scratch file
 * that is removed on close and on destruction. The window also prints the current pane with the
 * sheet picture, copies rich text, searches, shows definitions of underlined words on click, and
 * keeps its size and place.
 */
#include "windows/FrmCoursLAR.h"

#include "files/Chemins.h"
#include "files/EtatAppli.h"
#include "platform/CodePage.h"
#include "platform/Dialogues.h"
#include "platform/Impression.h"
#include "texts/DocumentRtf.h"
#include "texts/ImprimeRtf.h"
#include "texts/LecteurRtf.h"
#include "texts/NumCry.h"
#include "texts/ReglesCours.h"
#include "texts/TitresLecons.h"
#include "windows/FrmGestCry.h"
#include "windows/FrmShape.h"
#include "windows/MemoireFenetre.h"
#include "windows/PrepareDialogue.h"
#include "windows/RichTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolTip>

namespace num {

namespace fs = std::filesystem;

namespace {

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Twips to pixels of the screen, for sizes that may be negative in the middle of a computation.
int px(double twips) {
    // Fifteen twips per pixel, rounded to the nearest: 4830 twips gives 322 pixels and 7 twips
    // gives 0.
    return static_cast<int>(twips / 15.0 + 0.5);
}
// The inverse, exact: 100 pixels give 1500 twips.
double tw(int pixels) {
    return pixels * 15.0;
}

// The hourglass while the window lays itself out or paints a picture.
class Sablier {
public:
    // The cursor comes back when the object leaves scope, early returns included.
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};

// Sizes in twips: the lesson frame's width and height, the sheet-number frame's height, and its
// top.
constexpr int LargeurCadLecon = 4830;
constexpr int HauteurCadLecon = 510;
constexpr int HauteurCadNumFiche = 510;
constexpr int HautCadNumFiche = 450;

} // namespace

FrmCoursLAR::FrmCoursLAR(EtatAppli& etat, plat::Dialogues& dialogues, FrmShape* banniere, QWidget* parent)
    : QMainWindow(parent), m_etat(etat), m_dialogues(dialogues), m_banniere(banniere) {
    setObjectName(QStringLiteral("FrmCoursLAR"));
    // Closing deletes the window, which nulls the caller's QPointer, so the next Montre builds a
    // fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Titre));
    // Form_Load needs the controls and the menus (m_hScrLecon, m_menCry, m_menLec) to exist
    // already.
    creeControles();
    creeMenus();
    Form_Load();
}

FrmCoursLAR::~FrmCoursLAR() {
    // The scratch file is removed even when the window goes without a close event.
    effaceTemp();
}

void FrmCoursLAR::effaceTemp() const {
    std::error_code ec;
    const fs::path temp = fichierTemp();
    // The error_code overloads report failures in ec and never throw; a missing file is left
    // alone.
    if (fs::is_regular_file(temp, ec)) fs::remove(temp, ec);
}

FrmCoursLAR* FrmCoursLAR::Montre(QPointer<FrmCoursLAR>& ouverte, EtatAppli& etat, plat::Dialogues& dialogues,
                                 FrmShape* banniere, QWidget* parent) {
    if (!ouverte) {
        ouverte = new FrmCoursLAR(etat, dialogues, banniere, parent);
        // As the user left it (maximized or not), else maximized.
        if (MemoireFenetre(DossierEcriture(etat) + MemoireFenetre::NomFichier).restaure(*ouverte, "Cours"))
            ouverte->show();
        else
            ouverte->showMaximized();
    } else if (ouverte->isMinimized()) {
        // Only the minimized flag is cleared, so a window that was maximized before comes back
        // maximized.
        ouverte->setWindowState(ouverte->windowState() & ~Qt::WindowMinimized);
        ouverte->show();
    } else {
        ouverte->show();
    }
    ouverte->raise();
    ouverte->activateWindow();
    return ouverte;
}

void FrmCoursLAR::creeControles() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(client);
    // The client never shrinks below 5330 by 3000 twips, that is 355 by 200 pixels.
    client->setMinimumSize(px(LargeurCadLecon + 500), px(3000));

    m_tabCours = new QTabWidget(client);
    m_tabCours->setObjectName(QStringLiteral("TabCours"));
    m_tabCours->setAccessibleName(QStringLiteral("Parties du cours"));
    for (const char* onglet : {"LARolavin", "Cours", "Fiches", "Exercices", "Corrigés"}) {
        auto* page = new QWidget;
        m_tabCours->addTab(page, QString::fromUtf8(onglet));
    }
    // The strip's index counts from 0 and the tab numbers from 1, so index 2 is tab 3.
    connect(m_tabCours, &QTabWidget::currentChanged, this, [this](int i) { TabCours_Click(i + 1); });

    for (int t = 1; t <= 5; ++t) {
        auto* cadre = new QGroupBox(client);
        cadre->setObjectName(QStringLiteral("CadCours_%1").arg(t));
        cadre->setFont(PoliceDialogue(9.75));
        cadre->hide();
        auto* texte = new RichTextBox(cadre);
        texte->setObjectName(QStringLiteral("TxtCours_%1").arg(t));
        texte->setFont(QFont(QStringLiteral("Times New Roman"), 12));
        texte->setContextMenuPolicy(Qt::NoContextMenu);
        // The filter holds back the box's own Ctrl+C; see eventFilter.
        texte->installEventFilter(this);
        connect(texte, &RichTextBox::Click, this, [this, t] { ShowWordDefinition(t); });
        connect(texte, &RichTextBox::MouseDown, this,
                [this, texte](Qt::MouseButton bouton, Qt::KeyboardModifiers, QPoint) {
                    // A right-button press puts the box's selected text into the lesson frame's
                    // title.
                    if (bouton == Qt::RightButton) m_cadLecon->setTitle(texte->SelText());
                });
        m_cadCours[t - 1] = cadre;
        m_txtCours[t - 1] = texte;
    }

    // The sheet picture sits inside the sheets frame, above its text, and LayoutTab places it.
    m_picFiches = new QLabel(m_cadCours[OngletFiches - 1]);
    m_picFiches->setObjectName(QStringLiteral("PicFiches"));
    m_picFiches->setAlignment(Qt::AlignCenter);
    m_picFiches->setStyleSheet(QStringLiteral("QLabel#PicFiches { background: white; }"));
    m_picFiches->hide();

    m_cadNumFiche = new QGroupBox(client);
    m_cadNumFiche->setObjectName(QStringLiteral("CadNumFiche"));
    m_cadNumFiche->setFont(PoliceDialogue(8.25));
    m_cadNumFiche->setGeometry(Twips(360, 450, 4695, HauteurCadNumFiche));
    m_cadNumFiche->hide();
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QStringLiteral("Fiche n°%1").arg(i + 1), m_cadNumFiche);
        option->setObjectName(QStringLiteral("ChkFiche_%1").arg(i));
        option->setGeometry(Twips(180 + i * 1500, 150, 1400, 300));
        // The options in one group box are exclusive, so each change fires toggled twice; only the
        // newly checked one reacts.
        connect(option, &QRadioButton::toggled, this, [this, i](bool coche) {
            if (coche) ChkFiche_Click(i);
        });
        m_chkFiche[i] = option;
    }

    m_cadLecon = new QGroupBox(client);
    m_cadLecon->setObjectName(QStringLiteral("CadLecon"));
    m_cadLecon->setFont(PoliceDialogue(8.25));
    m_cadLecon->resize(Twips(LargeurCadLecon), Twips(HauteurCadLecon));
    m_libLecon = new QLabel(QStringLiteral("Leçon suivante : "), m_cadLecon);
    m_libLecon->setObjectName(QStringLiteral("LibLecon"));
    m_libLecon->setFont(PoliceDialogue(8.25, true, true));
    m_libLecon->setStyleSheet(QStringLiteral("color: #000080;"));
    m_libLecon->setGeometry(Twips(120, 150, 1500, 300));
    m_hScrLecon = new QScrollBar(Qt::Horizontal, m_cadLecon);
    m_libLecon->setBuddy(m_hScrLecon);
    m_hScrLecon->setAccessibleName(QStringLiteral("Leçon suivante"));
    m_hScrLecon->setObjectName(QStringLiteral("HScrLecon"));
    // One lesson per step; a page click moves one lesson too.
    m_hScrLecon->setRange(1, NombreLecons);
    m_hScrLecon->setPageStep(1);
    m_hScrLecon->setGeometry(Twips(1650, 165, 2100, 270));
    connect(m_hScrLecon, &QScrollBar::valueChanged, this, [this] { HScrLecon_Change(); });
    m_libNumLecon = new QLabel(m_cadLecon);
    m_libNumLecon->setObjectName(QStringLiteral("LibNumLecon"));
    m_libNumLecon->setFont(PoliceDialogue(8.25, true));
    m_libNumLecon->setGeometry(Twips(3850, 150, 900, 300));
}

void FrmCoursLAR::creeMenus() {
    auto* barre = menuBar();
    // WindowShortcut: a key acts only while this window is active, so it does not clash with the
    // main window's own keys.
    auto ajoute = [this](QMenu* menu, const char* nom, const QString& texte, const QKeySequence& touche) {
        auto* a = menu->addAction(texte);
        a->setObjectName(QString::fromLatin1(nom));
        a->setShortcut(touche);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    QMenu* menF = barre->addMenu(QStringLiteral("&Fichiers"));
    menF->setObjectName(QStringLiteral("MenF"));
    connect(ajoute(menF, "MenFic_1", QStringLiteral("&Imprimer"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, [this] { MenFic_Click(1); });
    connect(ajoute(menF, "MenFic_2", QStringLiteral("&Quitter"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, [this] { MenFic_Click(2); });
    // Hidden until Form_Load finds the right command code.
    m_menCry = ajoute(menF, "MenCry", QStringLiteral("Crypter"), {});
    m_menCry->setVisible(false);
    connect(m_menCry, &QAction::triggered, this, [this] { MenCry_Click(); });

    QMenu* menE = barre->addMenu(QStringLiteral("&Edition"));
    menE->setObjectName(QStringLiteral("MenE"));
    connect(ajoute(menE, "MenEdi_1", QStringLiteral("&Copier"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, [this] { MenEdi_Click(1); });
    connect(ajoute(menE, "MenEdi_2", QStringLiteral("&Rechercher"), QKeySequence(Qt::CTRL | Qt::Key_F)),
            &QAction::triggered, this, [this] { MenEdi_Click(2); });
    connect(ajoute(menE, "MenEdi_3", QStringLiteral("&Suivant"), QKeySequence(Qt::Key_F3)),
            &QAction::triggered, this, [this] { MenEdi_Click(3); });

    m_menL = barre->addMenu(QStringLiteral("&Leçons"));
    m_menL->setObjectName(QStringLiteral("MenL"));
    // The placeholder labels are replaced by chargeTitres, which adds each lesson's title.
    for (int i = 1; i <= NombreLecons; ++i) {
        auto* a = m_menL->addAction(QStringLiteral("Leçon n°%1").arg(i));
        a->setObjectName(QStringLiteral("MenLec_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { MenLec_Click(i); });
        m_menLec[i - 1] = a;
    }
}

QAction* FrmCoursLAR::action(const QString& nom) const {
    return findChild<QAction*>(nom);
}

std::string FrmCoursLAR::chemin(const std::string& fichier) const {
    // Course files are read from the program folder; the scratch file and caches go to
    // DossierEcriture instead.
    return m_etat.DossierAppli + fichier;
}

fs::path FrmCoursLAR::fichierTemp() const {
    return fs::path(DossierEcriture(m_etat)) / "Temp.RTF";
}

int FrmCoursLAR::ongletChoisi() const {
    return m_tabCours->currentIndex() + 1;
}

void FrmCoursLAR::Form_Load() {
    // The designed size and place, for when the window leaves the maximized state.
    if (const QScreen* ecran = screen()) {
        const QRect r = ecran->availableGeometry();
        // Example: 1920 by 1040 available gives 1824 by 936, placed 48 pixels from the left and 36
        // from the top ((1040 - 936) × 0.35).
        const int largeur = static_cast<int>(r.width() * 0.95);
        const int hauteur = static_cast<int>(r.height() * 0.9);
        resize(largeur, hauteur);
        move(r.left() + (r.width() - largeur) / 2, r.top() + static_cast<int>((r.height() - hauteur) * 0.35));
    }
    m_menCry->setVisible(m_etat.CodeCommande == CodeCoursCache);
    // While this flag is set, HScrLecon_Change returns at once, so setting the scrollbar and the
    // option loads nothing; the one load comes at 702.
    m_occupe = true;

    chargeTitres();

    // A stored lesson outside the range, 0 for instance, falls back to the first lesson.
    if (m_etat.LeconCourante < m_hScrLecon->minimum() || m_etat.LeconCourante > m_hScrLecon->maximum())
        m_etat.LeconCourante = static_cast<int16_t>(m_hScrLecon->minimum());
    m_hScrLecon->setValue(m_etat.LeconCourante);
    m_chkFiche[0]->setChecked(true);
    // With 0 as the current tab, TabCours_Click cannot take the chosen tab for the one already
    // shown and return early.
    m_ongletCourant = 0;

    TabCours_Click(ongletChoisi());
    m_occupe = false;
    HScrLecon_Change();
    // Resize events before this point skip ReSize; this call lays the window out once all controls
    // are filled.
    m_charge = true;
    ReSize();
}

void FrmCoursLAR::chargeTitres() {
    const fs::path dossier(m_etat.DossierAppli);
    const fs::path lecons = TitresLecons::FichierLecons(dossier);
    TitresLecons cache(fs::path(DossierEcriture(m_etat)) / "TitresLecons.Txt");
    std::vector<std::string> titres;
    // The titles are rebuilt from the lessons file only when the cache is out of date, with the
    // banner moving from 0 to 1; otherwise the cache is read as it stands.
    if (cache.APerime(lecons)) {
        if (m_banniere) {
            m_banniere->setWindowTitle(QStringLiteral("1re initialisation du menu Leçon"));
            m_banniere->Avance(0);
            m_banniere->show();
        }
        titres = cache.Reconstruit(lecons, m_lecteur, [this](double fait) {
            if (m_banniere) m_banniere->Avance(fait);
        });
        if (m_banniere) {
            m_banniere->Avance(1);
            m_banniere->hide();
        }
    } else {
        titres = cache.Lit();
    }
    for (int i = 1; i <= NombreLecons; ++i) {
        QString libelle = QStringLiteral("Leçon n°%1").arg(i);
        // A lesson without a title keeps the bare "Leçon n°i" label.
        if (static_cast<std::size_t>(i) <= titres.size()) libelle += QStringLiteral(" : ") + q(titres[i - 1]);
        // A title is text, not an accelerator.
        libelle.replace(QLatin1Char('&'), QStringLiteral("&&"));
        m_menLec[i - 1]->setText(libelle);
        m_menLec[i - 1]->setVisible(true);
    }
}

void FrmCoursLAR::TabCours_Click(int t) {
    // Tab numbers outside 1 to 5, and the tab already shown, change nothing.
    if (t < 1 || t > 5 || t == m_ongletCourant) return;
    if (ongletChoisi() != t) {
        // Selecting the tab comes back here through the tab strip's signal.
        m_tabCours->setCurrentIndex(t - 1);
        return;
    }
    // The lesson is saved before the frames change, so leaving a tab keeps the scrollbar's lesson.
    m_etat.LeconCourante = static_cast<int16_t>(m_hScrLecon->value());
    if (m_ongletCourant > 0) m_cadCours[m_ongletCourant - 1]->hide();
    m_cadNumFiche->setVisible(t == OngletFiches);
    m_cadCours[t - 1]->show();
    m_cadCours[t - 1]->raise();
    m_cadNumFiche->raise();
    // The presentation tab has no lessons, so it hides the lesson frame and turns off the Leçons
    // menu.
    m_cadLecon->setVisible(t != OngletPresentation);
    m_cadLecon->raise();
    m_menL->setEnabled(t != OngletPresentation);
    // HScrLecon_Change runs while m_ongletCourant still names the old tab; it reads the new tab
    // from the strip.
    HScrLecon_Change();
    m_ongletCourant = t;
}

void FrmCoursLAR::HScrLecon_Change() {
    if (m_occupe) return;
    const int lecon = m_hScrLecon->value();
    m_etat.LeconCourante = static_cast<int16_t>(lecon);
    const std::string nn = DeuxChiffres(lecon);
    m_libNumLecon->setText(QStringLiteral("%1 / %2").arg(lecon).arg(NombreLecons));
    const int t = ongletChoisi();
    // m_tag keeps the two-digit lesson last loaded in each tab; an empty tag reads as 0.
    const int ancienne = std::atoi(m_tag[t - 1].c_str());

    // With no option checked, sheet 1 is assumed.
    int ficheChoisie = 1;
    for (int i = 0; i < 3; ++i)
        if (m_chkFiche[i]->isChecked()) ficheChoisie = i + 1;
    const ChargementOnglet c =
        PrepareOnglet(t, lecon, ancienne, ficheChoisie, m_ficheMontree, !TxtCours(1)->Text().isEmpty());
    // When PrepareOnglet says nothing is to be loaded, the pane keeps its text and picture.
    if (!c.charge) return;

    if (t == OngletFiches) {
        if (c.optionFiche > 0) {
            // The flag keeps the option's toggled signal from calling back into this method while
            // the sheet number changes.
            m_occupe = true;
            m_chkFiche[c.optionFiche - 1]->setChecked(true);
            m_occupe = false;
        }
        m_ficheMontree = c.fiche;
    }
    // The tag is set before loading, so a file that fails to load still counts as loaded for this
    // lesson.
    m_tag[t - 1] = nn;
    m_cadCours[t - 1]->setTitle(q(LegendeCadre(c.titre)));
    chargeOnglet(t, c.fichier, c.cle);
    if (t == OngletFiches) {
        // The picture path is worked out from the lesson and sheet; the returned string is not
        // used.
        SetOldPicture(NomImageFiche(lecon, c.fiche));
        chargeImage();
        LayoutTab(t);
    }
}

void FrmCoursLAR::chargeOnglet(int t, const std::string& fichier, const std::string& cle) {
    RichTextBox* boite = TxtCours(t);
    // Counts every pane load.
    ++m_chargements;
    chargeTexte(boite, fichier, cle);
    // A new text is read from its top, whatever the box showed before.
    boite->moveCursor(QTextCursor::Start);
    boite->verticalScrollBar()->setValue(0);
}

void FrmCoursLAR::chargeTexte(RichTextBox* boite, const std::string& fichier, const std::string& cle) {
    // A course file that cannot be read is named in the pane rather than leaving it blank.
    if (const std::string raison = m_lecteur.RaisonIllisible(chemin(fichier)); !raison.empty()) {
        boite->clear();
        boite->setPlainText(
            QStringLiteral("Fichier du cours illisible : %1 (%2)")
                .arg(QString::fromStdString(chemin(fichier)), QString::fromStdString(raison)));
        return;
    }
    if (cle.empty()) {
        if (!boite->LoadFile(q(chemin(fichier)))) boite->clear();
        return;
    }
    std::string cle11 = cle;
    // The key is padded with spaces or cut to 11 characters: "L3" becomes "L3" followed by nine
    // spaces.
    cle11.resize(11, ' ');
    const std::string texte = m_lecteur.GetSection(chemin(fichier), cle11, true, true);
    // The section goes through the scratch file, as every display does; shown from memory should the
    // write fail.
    const fs::path temp = fichierTemp();
    std::string raison;
    const bool ecrit = RemplaceFichier(temp.string(), texte, raison);
    if (!ecrit || !boite->LoadFile(q(temp.string()))) {
        // The fallback parses RTF straight into the document; any other text is decoded from the
        // code page as plain text.
        if (EstRtf(texte))
            ChargeRtf(*boite->document(), texte);
        else
            boite->setPlainText(plat::CodePage::versQString(texte));
    }
}

std::string FrmCoursLAR::SetOldPicture(const std::string& nomFiche) {
    m_imageFiche = CheminImageFiche(fs::path(m_etat.DossierAppli), nomFiche).string();
    // The picture path is kept for chargeImage and imprime; the return value is always empty.
    return {};
}

void FrmCoursLAR::chargeImage() {
    m_image = QImage();
    // An empty path leaves a null image, which peintImage shows as a blank box.
    if (m_imageFiche.empty()) return;
    Sablier sablier;
    // A picture that cannot be read also leaves a null image.
    m_image = QImageReader(q(m_imageFiche)).read();
}

// The picture fills the box without being distorted: a stretched drawing would squash its text.
void FrmCoursLAR::peintImage() {
    if (m_image.isNull()) {
        m_picFiches->clear();
        return;
    }
    const QSize taille = m_picFiches->size();
    // Before the first layout the box has no size and nothing is scaled.
    if (taille.isEmpty()) return;
    m_picFiches->setPixmap(
        QPixmap::fromImage(m_image.scaled(taille, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void FrmCoursLAR::LayoutTab(int t) {
    QGroupBox* cadre = m_cadCours[t - 1];
    RichTextBox* boite = TxtCours(t);
    const double largeur = tw(cadre->width());
    const double hauteur = tw(cadre->height());
    bool texte = true;
    bool image = false;
    // Only the sheets tab may show a picture; there a tab with no text hides its text box.
    if (t == OngletFiches) {
        texte = !boite->Text().isEmpty();
        image = !m_imageFiche.empty();
        m_picFiches->setVisible(image);
    }
    boite->setVisible(texte);
    if (texte) {
        // The text starts 500 twips below the frame's top; its height never goes below 800 twips.
        double haut = 500;
        double h = hauteur - 500;
        if (image) {
            // Example: a 6000-twip frame gives the picture 3900 twips, and the text starts at 4480
            // with 1440 twips of height.
            const double hauteurImage = 0.65 * hauteur;
            m_picFiches->setGeometry(px(90), px(500), px(largeur - 180), px(hauteurImage));
            haut = 500 + hauteurImage + 80;
            h = hauteur - haut - 80;
        }
        boite->Move(90, static_cast<int>(haut), static_cast<int>(largeur - 180),
                    static_cast<int>(std::max(h, 800.0)));
    } else if (image) {
        // A picture with no text fills the frame less 580 twips.
        m_picFiches->setGeometry(px(90), px(500), px(largeur - 180), px(hauteur - 580));
    }
    if (t == OngletFiches && image) peintImage();
}

void FrmCoursLAR::ReSize() {
    if (isMinimized()) return;
    Sablier sablier;
    // Measured on the client area, which the menu bar is not part of; its minimum size is set once.
    const QWidget* client = centralWidget();
    // A 90-twip margin is kept on each side of the tab strip.
    const double largeurTab = tw(client->width()) - 180;
    const double hauteurTab = tw(client->height()) - 180;
    m_tabCours->setGeometry(px(90), px(90), px(largeurTab), px(hauteurTab));
    // The lesson frame is right-aligned: its left edge is 100 twips inside the strip's right edge,
    // minus its own width.
    m_cadLecon->move(px(90 + largeurTab - LargeurCadLecon - 100), m_cadLecon->y());
    m_cadNumFiche->move(px(170), px(HautCadNumFiche));
    for (int t = 1; t <= 5; ++t) {
        // The sheets frame starts below the sheet-number frame, at 450 + 510 = 960 twips; the
        // others start at 500.
        const double haut = t == OngletFiches ? HautCadNumFiche + HauteurCadNumFiche : 500;
        // The lesson frame's height is kept free below each frame, and a height never goes below
        // zero.
        const double hauteurCadre = std::max(hauteurTab - haut - HauteurCadLecon, 0.0);
        m_cadCours[t - 1]->setGeometry(px(170), px(haut), px(largeurTab - 170), px(hauteurCadre));
        LayoutTab(t);
    }
    // The lesson frame is placed just under the frame of OngletLecon, so it sits at the foot of
    // the text area.
    const QRect cadre2 = m_cadCours[OngletLecon - 1]->geometry();
    m_cadLecon->move(m_cadLecon->x(), cadre2.y() + cadre2.height());
}

void FrmCoursLAR::MenLec_Click(int i) {
    // The lesson entries do nothing on the presentation tab, where the menu is also turned off.
    if (ongletChoisi() == OngletPresentation) return;
    // Setting the scrollbar to its current value sends no signal, so the same lesson is not loaded
    // again.
    m_hScrLecon->setValue(i);
}

// The option's own index is not used; the load reads the checked option.
void FrmCoursLAR::ChkFiche_Click(int) {
    if (ongletChoisi() == OngletFiches && !m_occupe) HScrLecon_Change();
}

void FrmCoursLAR::MenFic_Click(int i) {
    if (i == 1)
        imprime();
    else
        close();
}

void FrmCoursLAR::MenEdi_Click(int i) {
    RichTextBox* boite = TxtCours(ongletChoisi());
    // The user's selection is saved so the copy can select all and then restore it.
    const int debut = boite->SelStart();
    const int longueur = boite->SelLength();
    if (i == 1) {
        QApplication::clipboard()->clear();
        // With nothing selected, the whole text is copied.
        if (longueur == 0) {
            boite->SetSelStart(0);
            boite->SetSelLength(boite->TextLength());
        }
        auto* donnees = new QMimeData;
        // The RTF goes out under both usual MIME names, with plain text beside it.
        const QByteArray rtf = QByteArray::fromStdString(boite->SelRTF());
        donnees->setData(QStringLiteral("text/rtf"), rtf);
        donnees->setData(QStringLiteral("application/rtf"), rtf);
        donnees->setText(boite->SelText());
        QApplication::clipboard()->setMimeData(donnees);
        boite->SetSelStart(debut);
        boite->SetSelLength(longueur);
    } else if (i == 2 || m_recherche.isEmpty()) {
        rechercher();
    } else {
        // The search goes on from just past the previous match, that is its start plus the word's
        // length.
        const int trouve =
            boite->Find(m_recherche, m_positionRecherche + static_cast<int>(m_recherche.size()));
        m_positionRecherche = trouve;
        if (trouve < 0)
            QApplication::beep();
        else
            boite->ensureCursorVisible();
    }
}

void FrmCoursLAR::rechercher() {
    RichTextBox* boite = TxtCours(ongletChoisi());
    std::string reponse;
    if (!m_dialogues.saisie("Rechercher dans le texte", windowTitle().toStdString(),
                            m_recherche.toStdString(), reponse) ||
        reponse.empty())
        return;
    m_recherche = q(reponse);
    // A new search always starts at the top of the pane.
    m_positionRecherche = boite->Find(m_recherche, 0);
    if (m_positionRecherche < 0)
        m_dialogues.message("Mot(s) non trouvé", plat::BtnOk, "");
    else
        boite->ensureCursorVisible();
}

void FrmCoursLAR::imprime() {
    // The flag records only whether the printer dialog was cancelled.
    m_impressionAnnulee = false;
    const int t = ongletChoisi();
    RichTextBox* boite = TxtCours(t);
    plat::DemandeImprimante demande;
    demande.selectionPossible = boite->SelLength() > 0;
    demande.drapeaux = 264 | (demande.selectionPossible ? 1 : 0);
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QString::fromUtf8(Titre).trimmed());
    if (!plat::demandeImpression(m_dialogues, imprimante, demande)) {
        m_impressionAnnulee = true;
        return;
    }
    plat::FichierImpression fichier;
    std::string message;
    // A print file that cannot be prepared is reported and nothing is printed.
    if (!fichier.prepare(imprimante, message)) {
        m_dialogues.message(message, plat::BtnOk | plat::IconeExclamation, "");
        return;
    }
    const QString titre = m_cadCours[t - 1]->title();
    // A job that failed (a full disk) says why, as every other output does.
    auto termine = [&] {
        if (!fichier.termine(message))
            m_dialogues.message(message, plat::BtnOk | plat::IconeExclamation, "");
    };
    if (t != OngletFiches) {
        // Tabs other than the sheets tab print their text alone.
        ImprimeRtf(*boite->document(), imprimante, 2000, 2000, 1000, 1440, titre, true);
        termine();
        return;
    }
    QImage image;
    if (!m_imageFiche.empty()) image = QImageReader(q(m_imageFiche)).read();
    double haut = 2000;
    std::function<void(QPainter&)> decor;
    if (!image.isNull() && image.width() > 0) {
        QPageLayout miseEnPage = imprimante.pageLayout();
        // Points times 20 give twips: a 595-point A4 page is 11900 twips wide.
        const double largeurPage = miseEnPage.fullRect(QPageLayout::Point).width() * 20; // twips
        const double l = 0.8 * largeurPage;
        const double h = image.height() * l / image.width();
        // Example: an 11900-twip page and an 800 by 600 picture give l = 9520, h = 7140 and x =
        // 1309, and the text starts at 9440 twips.
        const double x = (largeurPage - l) * 0.55;
        haut = 1300 + h + 1000;
        decor = [image, l, h, x](QPainter& p) {
            // The twips are turned into device units through the device's dots per inch divided by
            // 1440.
            const double ex = p.device()->logicalDpiX() / 1440.0;
            const double ey = p.device()->logicalDpiY() / 1440.0;
            p.drawImage(QRectF(x * ex, 1300 * ey, l * ex, h * ey), image);
        };
    }
    ImprimeRtf(*boite->document(), imprimante, 2000, haut, 1000, 1440, titre, false, {}, decor);
    termine();
}

void FrmCoursLAR::MenCry_Click() {
    FrmGestCry gestion(this);
    gestion.exec();
    // The chosen names come back separated by '|', and empty names are skipped: "a||b" handles a
    // then b.
    const std::string liste = gestion.Tag();
    std::size_t debut = 0;
    while (debut < liste.size()) {
        auto fin = liste.find('|', debut);
        if (fin == std::string::npos) fin = liste.size();
        const std::string nom = liste.substr(debut, fin - debut);
        debut = fin + 1;
        if (nom.empty()) continue;
        std::vector<LigneRejetee> rejets;
        // Each rejected line is shown beside its cleaned form, then a file that failed is named.
        const bool ok = CrypteFichier(fs::path(m_etat.DossierAppli), nom, rejets);
        for (const auto& r : rejets)
            m_dialogues.message(plat::CodePage::versQString(r.ligne).toStdString() + "\n" +
                                    plat::CodePage::versQString(r.nettoyee).toStdString(),
                                plat::BtnOk, "");
        if (!ok) m_dialogues.message(nom + " : fichier illisible ou impossible à écrire.", plat::BtnOk, "");
    }
}

// Moves one character at a time in the direction of pas while the text stays underlined, returning
// the start of the last underlined character reached, or -1.
int FrmCoursLAR::FindUnderlineEnd(int t, int pas) {
    RichTextBox* boite = TxtCours(t);
    int resultat = -1;
    boite->SetSelLength(1);
    // The walk stops at position 0, and one starting on a character that is not underlined never
    // moves.
    while (boite->SelUnderline() && boite->SelLength() > 0 && boite->SelStart() > 0) {
        boite->SetSelStart(boite->SelStart() + pas);
        boite->SetSelLength(1);
        if (boite->SelLength() > 0 && boite->SelUnderline()) resultat = boite->SelStart();
    }
    return resultat;
}

void FrmCoursLAR::ShowWordDefinition(int t) {
    RichTextBox* boite = TxtCours(t);
    const int debut = boite->SelStart();
    const int longueur = boite->SelLength();
    const int e = FindUnderlineEnd(t, 1);
    // The underline's right end is found first, then its left end from the click; positions 10 and
    // 14 select 5 characters.
    if (e > 0) {
        boite->SetSelStart(debut);
        const int s = FindUnderlineEnd(t, -1);
        if (s > 0 && e > s) {
            boite->SetSelStart(s);
            boite->SetSelLength(e - s + 1);
            const std::string mot = MotSouligne(plat::CodePage::depuisQString(boite->SelText()));
            // The underlined word is the key of its section in MotsSoulignes.Txt.
            const std::string definition =
                TexteInfoBulle(m_lecteur.GetSection(chemin("MotsSoulignes.Txt"), mot, false, false));
            const QString bulle = plat::CodePage::versQString(definition);
            boite->SetToolTipText(bulle);
            // The definition is shown at once at the mouse and also kept as the box's tooltip.
            if (!bulle.isEmpty() && boite->isVisible()) QToolTip::showText(QCursor::pos(), bulle, boite);
            return;
        }
    }
    // Off an underlined word, the user's selection is put back as it was.
    boite->SetSelStart(debut);
    boite->SetSelLength(longueur);
}

void FrmCoursLAR::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Resizes before Form_Load has ended do not lay out the window.
    if (m_charge) ReSize();
}

void FrmCoursLAR::closeEvent(QCloseEvent* e) {
    effaceTemp();
    // The size, place and maximized state are saved under "Cours" for Montre to restore.
    MemoireFenetre(DossierEcriture(m_etat) + MemoireFenetre::NomFichier).garde(*this, "Cours");
    QMainWindow::closeEvent(e);
}

bool FrmCoursLAR::eventFilter(QObject* objet, QEvent* e) {
    // The text boxes would keep Ctrl+C for their own plain copy: the menu's rich-text copy takes it.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* touche = static_cast<QKeyEvent*>(e);
        if (touche->matches(QKeySequence::Copy)) {
            // Left unaccepted and filtered out, the key is not claimed by the box, so the window's
            // Ctrl+C action runs the rich-text copy.
            e->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(objet, e);
}

} // namespace num
