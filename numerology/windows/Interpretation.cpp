/*
 * A modeless window lets the user choose interpretation studies, build the text through an
 * Interpret engine, show it in a rich text pane, then print it, save it for a word processor or
 * pass it to the client report. The shared EtatAppli is switched for each chart entry or choice
 * and set back afterwards. Generation runs inside CmdOk_Click with the wait windows driven by
 * SuiviFenetre, and m_occupe blocks the other buttons while processEvents lets clicks in.
 * m_texteGenere gates printing and export, and each path that changes the choice or clears the
 * pane turns it off. The charts captured at generation feed the report.
 */
#include "windows/Interpretation.h"

#include "calc/NomComplet.h"
#include "files/Chemins.h"
#include "files/EtatAppli.h"
#include "files/ExportTexte.h"
#include "files/NomDeFichier.h"
#include "files/ParamPerso.h"
#include "files/Themes.h"
#include "pages/Page.h"
#include "platform/Dialogues.h"
#include "platform/Dossiers.h"
#include "platform/Impression.h"
#include "platform/Processus.h"
#include "texts/DocumentRtf.h"
#include "texts/ImprimeRtf.h"
#include "windows/FenetresAttente.h"
#include "windows/FrmPraticien.h"
#include "windows/FrmShape.h"
#include "windows/MemoireFenetre.h"
#include "windows/NumSaisie.h"
#include "windows/PrepareDialogue.h"
#include "windows/RapportFenetre.h"
#include "windows/RichTextBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <filesystem>
#include <unistd.h>

namespace num {
namespace {

// The options' keys (Alt+letter), clear of the window's buttons and menus: the letter of the word that
// names each study, the second one where the first is taken.
QString avecRaccourci(int option, QString texte) {
    // Indexed by option 0 to 5. Each pair gives a word to find and the offset of the key letter
    // inside it: "ann" with offset 1 puts the & before its second letter.
    static const std::pair<const char*, int> lettres[] = {
        {"personnalit", 0}, {"cycliques", 0}, {"ann", 1}, {"mois", 0}, {"jour", 0}, {"Entente", 0}};
    const auto& [mot, decalage] = lettres[static_cast<std::size_t>(option)];
    const qsizetype p = texte.indexOf(QLatin1String(mot));
    // A text that does not contain the word gets no key and comes back unchanged.
    if (p >= 0) texte.insert(p + decalage, QLatin1Char('&'));
    return texte;
}

// The length is passed explicitly, so the view need not end in a null.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void aide(QWidget* w, int contexte) {
    w->setProperty("HelpContextID", contexte);
}

// The wait banner and the cancel window of a generation; each step lets a click on the cancel window in.
class SuiviFenetre : public SuiviInterpret {
public:
    // Holds a reference, so the FenetresAttente must outlive this object. The constructor takes it
    // either from the caller or from m_attentePropre.
    explicit SuiviFenetre(FenetresAttente& attente) : m_attente(attente) {}
    void Debut() override {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_attente.Esc().show();
        m_attente.Shape().show();
    }
    // processEvents repaints the banner and lets a click on the cancel window be handled between
    // two steps of the generation.
    void Banniere(const std::string& libelle, double fraction) override {
        FrmShape& b = m_attente.Shape();
        b.setWindowTitle(qs(libelle));
        b.Avance(fraction);
        QApplication::processEvents();
    }
    // Restores the cursor set in Debut. The two calls must stay paired.
    void Fin() override {
        m_attente.Esc().hide();
        m_attente.Shape().hide();
        QApplication::restoreOverrideCursor();
    }

private:
    FenetresAttente& m_attente;
};

// The error_code overloads mean a missing file yields false instead of throwing. An empty file
// counts as missing.
bool fichierNonVide(const std::string& chemin) {
    std::error_code ec;
    return plat::Dossiers::existe(chemin) && std::filesystem::is_regular_file(chemin, ec) &&
           std::filesystem::file_size(chemin, ec) > 0;
}

} // namespace

Interpretation::Interpretation(EtatAppli& etat, plat::Dialogues& dialogues, FenetresAttente* attente,
                               std::function<void(int16_t)> cocheTypeCalcul, QWidget* parent)
    : QDialog(parent), m_etat(etat), m_dialogues(dialogues), m_attente(attente),
      m_cocheTypeCalcul(std::move(cocheTypeCalcul)) {
    // When no wait windows are passed in, the window creates and owns its own, and m_attente then
    // points into m_attentePropre.
    if (!m_attente) {
        m_attentePropre = std::make_unique<FenetresAttente>(m_etat, CibleAnnulation{}, this);
        m_attente = m_attentePropre.get();
    }
    // The engine and its progress hook must exist before charge, which calls InitListes. construit
    // must run before charge, which uses the widgets.
    m_moteur = std::make_unique<Interpret>(m_etat, m_dialogues, m_lecteur);
    m_suivi = std::make_unique<SuiviFenetre>(*m_attente);
    m_moteur->setSuivi(m_suivi.get());
    construit();
    charge();
}

Interpretation::~Interpretation() = default;

void Interpretation::construit() {
    setObjectName(QStringLiteral("Interpretation"));
    setModal(false);
    // Qt::Window makes the dialog a top-level window with minimise and maximise buttons.
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(PoliceDialogue(8.25, true));
    aide(this, 19001);

    creeMenus();
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    // The layout holds only the menu bar and the client widget. Controls inside the client are
    // placed absolutely in twips, and only the text pane is resized, in resizeEvent.
    auto* mise = new QVBoxLayout(this);
    mise->setContentsMargins(0, 0, 0, 0);
    mise->setMenuBar(m_menu);
    mise->addWidget(m_client);

    m_frame1 = new QGroupBox(m_client);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(Twips(45, 0, 3240, 3480));

    const QRect places[3] = {Twips(300, 180, 2796, 300), Twips(315, 1260, 2790, 300),
                             Twips(315, 2700, 2790, 300)};
    for (int g = 0; g < 3; ++g) {
        auto* l = new QLabel(qs(Interpret::LibellesGroupes[static_cast<std::size_t>(g)]), m_frame1);
        l->setObjectName(QStringLiteral("Label1_%1").arg(g));
        l->setGeometry(places[g]);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(PoliceDialogue(9.75, true));
        l->setAttribute(Qt::WA_TranslucentBackground);
        m_label1[static_cast<std::size_t>(g)] = l;
    }
    const int hauts[6] = {585, 900, 1665, 1980, 2295, 3105};
    for (int i = 0; i < 6; ++i) {
        // The label text passes through avecRaccourci, so each option gets its Alt key. The lambda
        // captures the index, so one slot serves all six boxes.
        auto* c = new QCheckBox(avecRaccourci(i, qs(Interpret::LibellesOptions[static_cast<std::size_t>(i)])),
                                m_frame1);
        c->setObjectName(QStringLiteral("AubChk_%1").arg(i));
        // The first two options are indented further (135 twips) than the other four (90).
        c->setGeometry(Twips(i < 2 ? 135 : 90, hauts[i], 3030, 300));
        c->setFont(PoliceDialogue(9.75));
        aide(c, 19002 + i);
        connect(c, &QCheckBox::clicked, this, [this, i] { AubChk_Click(i); });
        m_aubChk[static_cast<std::size_t>(i)] = c;
    }

    m_chkResume = new QCheckBox(QStringLiteral("Etude Courte"), m_client);
    m_chkResume->setObjectName(QStringLiteral("ChkResume"));
    m_chkResume->setGeometry(Twips(1170, 3510, 1590, 300));
    m_chkResume->setFont(PoliceDialogue(9.75));
    aide(m_chkResume, 19007);

    m_cliqSurOk = new QLabel(QStringLiteral("Cliquez sur Ok pour afficher le texte ->"), m_client);
    m_cliqSurOk->setObjectName(QStringLiteral("CliqSurOk"));
    m_cliqSurOk->setGeometry(Twips(90, 3825, 1545, 570));
    m_cliqSurOk->setWordWrap(true);
    m_cliqSurOk->hide();

    auto bouton = [this](const char* nom, const QString& texte, int gauche, int haut, int contexte) {
        auto* b = new QPushButton(texte, m_client);
        b->setObjectName(QLatin1String(nom));
        b->setGeometry(Twips(gauche, haut, 1100, 500));
        // With autoDefault off, a focused button does not become the dialog's default, so Enter
        // does not press it.
        b->setAutoDefault(false);
        aide(b, contexte);
        return b;
    };
    m_cmdOk = bouton("CmdOk", QStringLiteral("&Ok"), 1710, 3825, 2001);
    // The help button is created hidden. CmdRapport later takes the same place.
    m_cmdAid = bouton("CmdAid", QStringLiteral("Aide"), 135, 4410, 19001);
    m_cmdAid->hide();
    m_cmdWordPad = bouton("CmdWordPad", QStringLiteral("&Traitement de texte"), 1710, 4410, 19020);
    m_cmdCan = bouton("CmdCan", QStringLiteral("&Annuler"), 135, 4995, 2002);
    m_cmdPrint = bouton("CmdPrint", QStringLiteral("&Imprimer"), 1710, 4995, 19020);
    // "&Traitement de texte" is longer than the designed button: it wraps rather than being cut.
    m_cmdWordPad->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    // If the text is wider than the button less 6 pixels, it is split over two lines.
    if (m_cmdWordPad->fontMetrics().horizontalAdvance(m_cmdWordPad->text()) > m_cmdWordPad->width() - 6)
        m_cmdWordPad->setText(QStringLiteral("&Traitement\nde texte"));

    m_cmdRapport = bouton("CmdRapport", QStringLiteral("&Rapport client..."), 135, 4410, 19020);
    m_cmdRapport->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    if (m_cmdRapport->fontMetrics().horizontalAdvance(m_cmdRapport->text()) > m_cmdRapport->width() - 6)
        m_cmdRapport->setText(QStringLiteral("&Rapport\nclient..."));
    connect(m_cmdRapport, &QPushButton::clicked, this, &Interpretation::CmdRapport_Click);

    connect(m_cmdOk, &QPushButton::clicked, this, &Interpretation::CmdOk_Click);
    connect(m_cmdPrint, &QPushButton::clicked, this, &Interpretation::CmdPrint_Click);
    connect(m_cmdWordPad, &QPushButton::clicked, this, &Interpretation::CmdWordPad_Click);
    connect(m_cmdCan, &QPushButton::clicked, this, &Interpretation::CmdCan_Click);

    // Where the word processor's copy went: the user finds it again without the program.
    m_libExport = new QLabel(m_client);
    m_libExport->setObjectName(QStringLiteral("LibExport"));
    m_libExport->setGeometry(Twips(135, 5580, 3105, 1600));
    m_libExport->setWordWrap(true);
    m_libExport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_libExport->hide();

    m_txtLib = new RichTextBox(m_client);
    m_txtLib->setObjectName(QStringLiteral("TxtLib"));
    m_txtLib->setAccessibleName(QStringLiteral("Texte de l'interprétation"));
    m_txtLib->setGeometry(Twips(3330, 45, 5775, 5460));

    // The minimum keeps the left column plus 1200 twips of pane, and enough height for the bottom
    // of the export label plus 300 twips.
    setMinimumSize(Twips(3330 + 1200), Twips(5580 + 1600 + 300));
}

void Interpretation::creeMenus() {
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("menuInterpretation"));
    QMenu* fichier = m_menu->addMenu(QStringLiteral("&Fichier"));
    fichier->setObjectName(QStringLiteral("MenFichier"));
    auto entree = [this](QMenu* menu, const char* nom, const QString& texte) {
        QAction* a = menu->addAction(texte);
        a->setObjectName(QLatin1String(nom));
        return a;
    };
    // The four entries call MenFichier_Click with (second, ouvrir): new or open for the first
    // chart, then new or open for the second.
    connect(entree(fichier, "MenNouveau", QStringLiteral("&Nouveau 1er (natal/prévisons)")),
            &QAction::triggered, this, [this] { MenFichier_Click(false, false); });
    connect(entree(fichier, "MenOuvrir", QStringLiteral("&Ouvrir 1er (natal/prévisons)")),
            &QAction::triggered, this, [this] { MenFichier_Click(false, true); });
    fichier->addSeparator()->setObjectName(QStringLiteral("MenSep"));
    connect(entree(fichier, "MenNouveau2", QStringLiteral("Nouveau &2me (comparaisons)")),
            &QAction::triggered, this, [this] { MenFichier_Click(true, false); });
    connect(entree(fichier, "MenOuvrir2", QStringLiteral("O&uvrir 2me (comparaisons)")), &QAction::triggered,
            this, [this] { MenFichier_Click(true, true); });
    fichier->addSeparator()->setObjectName(QStringLiteral("MenSepRapport"));
    m_menRapport = entree(fichier, "MenRapport", QStringLiteral("&Rapport client..."));
    connect(m_menRapport, &QAction::triggered, this, &Interpretation::CmdRapport_Click);
    connect(entree(fichier, "MenPraticien", QStringLiteral("&Praticien...")), &QAction::triggered, this,
            &Interpretation::MenPraticien_Click);

    QMenu* dates = m_menu->addMenu(QStringLiteral("&Date Prévision"));
    dates->setObjectName(QStringLiteral("MenDat1"));
    struct Pas {
        int i;
        const char* texte;
        QKeyCombination touche;
    };
    // Each i is the value later passed to Mendat_Click and Interpret::DecaleDate. Entries 3 and 6
    // have no text and become separators, so the numbering keeps its gaps.
    const Pas pas[] = {{1, "Jour suivant", Qt::SHIFT | Qt::Key_F11},
                       {2, "Jour précédent", Qt::CTRL | Qt::Key_F11},
                       {3, nullptr, {}},
                       {4, "Mois suivant", Qt::SHIFT | Qt::Key_F9},
                       {5, "Mois précédent", Qt::CTRL | Qt::Key_F9},
                       {6, nullptr, {}},
                       {7, "Année suivante", Qt::SHIFT | Qt::Key_F8},
                       {8, "Année précédente", Qt::CTRL | Qt::Key_F8}};
    for (const Pas& p : pas) {
        if (!p.texte) {
            dates->addSeparator()->setObjectName(QStringLiteral("Mendat_%1").arg(p.i));
            continue;
        }
        QAction* a = dates->addAction(QString::fromUtf8(p.texte));
        a->setObjectName(QStringLiteral("Mendat_%1").arg(p.i));
        a->setShortcut(QKeySequence(p.touche));
        // The window is modeless: its shortcuts work while it or one of its controls has the focus.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        const int i = p.i;
        connect(a, &QAction::triggered, this, [this, i] { Mendat_Click(i); });
    }
}

void Interpretation::charge() {
    // The starting size is 95% by 90% of the primary screen's free area: 1920 by 1040 gives 1824
    // by 936. A remembered size replaces it just after.
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->availableGeometry();
        resize(static_cast<int>(zone.width() * 0.95), static_cast<int>(zone.height() * 0.90));
    }
    PrepareDialogue(this, m_etat);
    // The size and place the user left it at, over the designed ones.
    MemoireFenetre(DossierEcriture(m_etat) + MemoireFenetre::NomFichier).restaure(*this, "Interpretation");
    m_cmdPrint->setText(QStringLiteral("&Imprimer"));
    setWindowTitle(QString::fromUtf8(Titre));
    // EtudeCourte 1 means the short study box is ticked.
    m_chkResume->setChecked(m_etat.EtudeCourte == 1);
    m_cmdPrint->setEnabled(false);
    // Everything that needs a generated text starts disabled.
    rapportPossible(false);
    m_cmdWordPad->setEnabled(false);
    m_libExport->hide();
    m_cliqSurOk->hide();
    m_moteur->InitListes();
    m_etat.Remplissage = 0;

    afficheRestriction();
    LibellesDates();
}

void Interpretation::afficheRestriction() {
    // If either chart is a company, the pane's content is replaced by a red explanation. If
    // neither is, the pane is left untouched.
    const bool societe1 = m_etat.ThemeCourant.Genre == GenreSociete;
    const bool societe2 = m_etat.ThemeSecond.Genre == GenreSociete;
    if (!societe1 && !societe2) return;
    // French quotes, with non-breaking spaces inside.
    QString texte = QStringLiteral("L'Interprétation n'existe que pour la saisie simplifiée. Elle "
                                   "n'existe pas pour les sociétés ou les "
                                   "personnes morales. Utiliser le menu Fichier pour introduire les "
                                   "données d'une personne physique. "
                                   "Dans le menu «\u00a0Fichier\u00a0»");
    if (societe1) texte += QStringLiteral(" Modifiez «\u00a0Nouveau 1er\u00a0» ou «\u00a0Ouvrir 1er\u00a0».");
    if (societe2) texte += QStringLiteral(" Modifiez «\u00a0Nouveau 2me\u00a0» ou «\u00a0Ouvrir 2me\u00a0».");
    QFont f = m_txtLib->font();
    f.setPointSizeF(12);
    f.setBold(false);
    m_txtLib->setFont(f);
    m_txtLib->clear();
    // The colour and font are set on the cursor before the insert, so the inserted message takes
    // them.
    m_txtLib->setTextColor(QColor(255, 0, 0));
    m_txtLib->setCurrentFont(f);
    m_txtLib->insertPlainText(texte);
    m_txtLib->moveCursor(QTextCursor::End);
}

void Interpretation::LibellesDates() {
    // Only options 2 to 4 carry date labels: k from 0 to 2 fills boxes 2 to 4 from the current
    // chart.
    const auto libelles = Interpret::LibellesDates(m_etat.ThemeCourant);
    for (int k = 0; k < 3; ++k)
        m_aubChk[static_cast<std::size_t>(k + 2)]->setText(
            avecRaccourci(k + 2, QString::fromStdString(libelles[static_cast<std::size_t>(k)])));
}

void Interpretation::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The labels are refreshed each time the window becomes active, since the current chart may
    // have changed while it was in the background.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) LibellesDates();
}

void Interpretation::AubChk_Click(int i) {
    if (m_parCode) return;
    // Any change of choice makes the shown text unfit for printing, export and report, and brings
    // up the hint to press Ok.
    m_cmdPrint->setEnabled(false);
    rapportPossible(false);
    m_texteGenere = false;
    m_cmdWordPad->setEnabled(false);
    m_cliqSurOk->show();
    m_parCode = true;
    const int groupe = Interpret::GroupeDe(i);
    // Options outside the clicked option's group are unticked, so all ticked options always share
    // one group.
    for (int k = 0; k < Interpret::NbOptions; ++k)
        if (Interpret::GroupeDe(k) != groupe) m_aubChk[static_cast<std::size_t>(k)]->setChecked(false);
    m_parCode = false;
}

void Interpretation::montreSaisie() {
    // When the hook is set, it replaces the modal entry window.
    if (m_montreSaisie) {
        m_montreSaisie();
        return;
    }
    NumSaisie saisie(m_etat, m_dialogues, m_cocheTypeCalcul, this);
    saisie.exec();
}

bool Interpretation::demandeTheme(bool second) {
    // The shared state is switched to chart choice for the first (EtudeCourante 1) or the second
    // (5) chart, then set back below whatever happens.
    m_etat.SaisieSimplifiee = -1;
    const int16_t etude = m_etat.EtudeCourante;
    m_etat.EtudeCourante = second ? 5 : 1;
    int16_t ok = 0;
    ChoisitTheme(m_etat, ok, m_dialogues);
    // A file that is not read opens the entry window as a new entry (NouvelleSaisie -1). A file
    // that is read opens it for editing (0).
    const bool lu = ok && litTheme(second);
    const bool societe = lu && (second ? m_etat.ThemeSecond : m_etat.ThemeCourant).Genre == GenreSociete;
    if (societe) {
        societeOuverte(second);
        // For a company, Annule is set so that the caller gives up the generation.
        m_etat.Annule = -1;
    } else {
        m_etat.NouvelleSaisie = lu ? 0 : -1;
        m_etat.SecondIntervenant = second ? -1 : 0;
        montreSaisie();
    }
    m_etat.SecondIntervenant = 0;
    m_etat.EtudeCourante = etude;
    m_etat.SaisieSimplifiee = 0;
    // Returns true unless the user cancelled, which is when Annule is nonzero.
    return !m_etat.Annule;
}

bool Interpretation::litTheme(bool second) {
    const std::string chemin =
        second ? m_etat.DossierTheme2 + m_etat.FichierTheme2 : m_etat.DossierTheme + m_etat.FichierTheme;
    // A missing or empty file returns false with no message. Only a file that exists but cannot be
    // read is reported.
    if (!fichierNonVide(chemin)) return false;
    std::string raison;
    if (!LitTheme(chemin, second ? m_etat.ThemeSecond : m_etat.ThemeCourant, &raison)) {
        m_dialogues.message(MessageThemeIllisible(chemin, raison), plat::BtnOk | plat::IconeExclamation, "");
        return false;
    }
    // Only the first chart gets the copy that marks it as matching its file.
    if (!second) m_etat.ThemeSurDisque = m_etat.ThemeCourant; // read from its file: nothing unsaved
    return true;
}

// A company has no interpretation: the entry window would turn it into a nameless simplified entry.
// It stays as it is, and the pane says why nothing can be written for it.
void Interpretation::societeOuverte(bool second) {
    // The calculation-type callback hears about a company only for the first chart.
    if (!second && m_cocheTypeCalcul) m_cocheTypeCalcul(GenreSociete);
    afficheRestriction();
}

void Interpretation::CmdOk_Click() {
    // m_occupe stops a second click from starting another generation while the banner lets events
    // through.
    if (m_occupe || m_etat.ThemeCourant.Genre == GenreSociete) return;
    m_etat.EtudeCourte = m_chkResume->isChecked() ? 1 : 0;
    // Ten characters, one per position. Each ticked option puts a '1' at its index: options 0 and
    // 1 give "11" followed by eight spaces. Positions 6 to 9 stay spaces.
    std::string choix(10, ' ');
    for (int i = 0; i < Interpret::NbOptions; ++i) {
        if (!m_aubChk[static_cast<std::size_t>(i)]->isChecked()) continue;
        // A chart without a name is asked for before anything is generated. A cancel leaves the
        // whole click, with the buttons as they were.
        if (NomComplet(0, m_etat.ThemeCourant).empty() && !demandeTheme(false)) return;
        if (i == 5 && NomComplet(0, m_etat.ThemeSecond).empty() && !demandeTheme(true)) return;
        choix[static_cast<std::size_t>(i)] = '1';
    }
    if (choix.find('1') != std::string::npos) {
        ParamPerso(m_etat, -1);
        m_occupe = true;
        const Interpret::Resultat r = m_moteur->CreeTexte(choix);
        m_occupe = false;
        // The title and both charts are captured at generation time. The report uses these copies,
        // not the live charts.
        m_tag = QString::fromStdString(m_moteur->Titre());
        m_themeTexte = m_etat.ThemeCourant;
        m_secondTexte = m_etat.ThemeSecond;
        // A failed generation leaves an empty pane: neither an older text nor stray control words.
        m_texteGenere = r == Interpret::Resultat::Ecrit;
        if (!m_texteGenere) m_dialogues.message(m_moteur->Erreur(), plat::BtnOk | plat::IconeExclamation, "");
        show();
        // A text that fails to load also counts as not generated, and the pane is emptied.
        if (!m_texteGenere || !m_txtLib->LoadFile(QString::fromStdString(m_moteur->Sortie()))) {
            m_texteGenere = false;
            m_txtLib->clear();
        }
        // Sortie holds the last output used: 1 here, 2 when printing, 3 when exporting.
        m_etat.Sortie = 1;
    }
    // Printing an empty pane would replace a chosen file with a page of headings only.
    m_cmdPrint->setEnabled(m_texteGenere);
    // The report also needs the engine to count at least one item.
    rapportPossible(m_texteGenere && m_moteur->NbTotal() > 0);
    m_cmdWordPad->setEnabled(m_texteGenere);
    m_cliqSurOk->hide();
}

void Interpretation::CmdPrint_Click() {
    if (m_occupe || !m_texteGenere) return;
    m_etat.Sortie = 2;
    raise();
    // No dialog comes before the printout, so an earlier cancel must not stop it.
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QString::fromStdString(titreTravail()));
    // If the user cancels the print dialog, nothing else happens.
    if (!plat::demandeImpression(m_dialogues, imprimante)) return;
    plat::FichierImpression fichier;
    std::string message;
    if (!fichier.prepare(imprimante, message)) {
        m_dialogues.message(message, plat::BtnOk | plat::IconeExclamation, "");
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The flag is cleared before the cancel window opens, so only a click made during this
    // printout can stop it.
    m_etat.AnnulationDemandee = 0;
    m_attente->Esc().show();
    FrmShape& banniere = m_attente->Shape();
    banniere.setWindowTitle(QStringLiteral("Impression du texte..."));
    banniere.Avance(0);
    banniere.show();
    m_occupe = true;
    // The callback pumps events so the cancel window can set AnnulationDemandee. Returning true
    // asks ImprimeRtf to stop.
    const bool imprime =
        ImprimeRtf(*m_txtLib->document(), imprimante, 2000, 2000, 1000, 1440, m_tag, true, [this] {
            QApplication::processEvents();
            return m_etat.AnnulationDemandee != 0;
        });
    m_occupe = false;
    QApplication::restoreOverrideCursor();
    banniere.hide();
    m_attente->Esc().hide();
    // A job the user cancelled leaves the old file without a word; one that failed says why.
    if (!imprime && m_etat.AnnulationDemandee) return;
    // The file output is reported only when finishing it fails.
    if (!fichier.termine(message)) m_dialogues.message(message, plat::BtnOk | plat::IconeExclamation, "");
}

std::string Interpretation::titreTravail() const {
    // The job name is "Interprétation" followed by the trimmed group label. The second chart is
    // added only for group 2.
    const int groupe = m_moteur->Groupe();
    const std::string etude =
        "Interprétation " + QString::fromUtf8(Interpret::LibellesGroupes[static_cast<std::size_t>(groupe)])
                                .trimmed()
                                .toStdString();
    return Page::TitreTravail(etude, m_etat.ThemeCourant, groupe == 2 ? &m_etat.ThemeSecond : nullptr);
}

namespace {

// The folder of the word processor's copy: beside the chart, else the charts folder, else the program's own.
std::string dossierExport(const EtatAppli& etat) {
    // The first candidate that exists and is writable wins. If none qualifies, the program's write
    // folder is used anyway, and a write failure is then reported by the caller.
    for (const std::string& d : {etat.DossierTheme, DossierThemesDefaut(etat), DossierEcriture(etat)})
        if (!d.empty() && DossierExiste(d) && ::access(d.c_str(), W_OK) == 0) return AvecBarre(d);
    return AvecBarre(DossierEcriture(etat));
}

} // namespace

void Interpretation::CmdWordPad_Click() {
    if (!m_texteGenere) return;
    m_etat.Sortie = 3;
    m_etat.Annule = 0;
    const ExportsTexte exports(DossierEcriture(m_etat) + ExportsTexte::NomRegistre);
    // copie.autreNom is set when the earlier file was changed after it was saved. The text then
    // goes under another name and the old file is kept.
    const CopieTexte copie = exports.choisit(dossierExport(m_etat), NomDeFichier(m_etat.ThemeCourant, 1, ".Rtf"));
    const std::string& f = copie.chemin;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string rtf = EcritRtf(*m_txtLib->document());
    // Trailing line breaks are trimmed and exactly one CRLF is added, so the file ends with a
    // single line ending whatever EcritRtf produced.
    while (!rtf.empty() && (rtf.back() == '\n' || rtf.back() == '\r'))
        rtf.pop_back();
    rtf += "\r\n";
    // The earlier export is replaced only by a complete one.
    std::string raison;
    const bool ecrit = exports.ecrit(copie, rtf, raison);
    QApplication::restoreOverrideCursor();
    if (!ecrit) {
        m_dialogues.message("Impossible d'écrire le fichier " + f + " (" + raison + ")",
                            plat::BtnOk | plat::IconeExclamation, "");
        return;
    }
    const QString dit =
        copie.autreNom ? QStringLiteral("Le fichier %1 a été modifié après son enregistrement : il est gardé tel "
                                        "quel, et le texte est enregistré dans %2")
                             .arg(qs(copie.nomPris), qs(f))
                       : QStringLiteral("Texte enregistré dans %1").arg(qs(f));
    // A path wraps at its slashes in the narrow column; the tool tip keeps it whole.
    m_libExport->setText(QString(dit).replace(QLatin1Char('/'), QStringLiteral("/\u200b")));
    m_libExport->setToolTip(dit);
    m_libExport->show();
    // The desktop's choice for the type first, then the word processors found; the file is one argument
    // whatever it holds: no shell and no quoting in between. A program that ends in failure at once (one
    // that cannot show a window) has not opened it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ouvert = m_dialogues.ouvreDocument(f);
    // ProgWord is tried before ProgWordPad, each only while nothing has opened the file yet. Empty
    // settings are skipped.
    for (const std::string& programme : {m_etat.ProgWord, m_etat.ProgWordPad})
        if (!ouvert && !programme.empty()) ouvert = plat::Processus::ouvre(programme, {f}, 2000);
    QApplication::restoreOverrideCursor();
    if (!ouvert)
        m_dialogues.message("Aucun traitement de texte n'a pu ouvrir " + f + " ; le fichier est enregistré.",
                            plat::BtnOk | plat::IconeInformation, "");
}

void Interpretation::rapportPossible(bool possible) {
    // The button and the menu entry are kept in step.
    m_cmdRapport->setEnabled(possible);
    m_menRapport->setEnabled(possible);
}

void Interpretation::CmdRapport_Click() {
    // The button's state also guards the menu entry, since both are set together.
    if (m_occupe || !m_cmdRapport->isEnabled()) return;
    // A copy of the state, holding the charts as they were at generation, so the report matches
    // the text shown. The live state stays untouched.
    EtatAppli etat = m_etat;
    etat.ThemeCourant = m_themeTexte;
    etat.ThemeSecond = m_secondTexte;
    m_occupe = true;
    DemandeRapportClient(etat, m_dialogues, *m_moteur, m_lecteur);
    m_occupe = false;
}

void Interpretation::MenPraticien_Click() {
    FrmPraticien praticien(m_etat, m_dialogues, Praticien::Chemin(), this);
    praticien.exec();
}

void Interpretation::CmdCan_Click() {
    // A cancel does not store the short study box into the state, unlike closing from the title
    // bar. The main window is then brought to the front.
    Unload(true);
    if (QWidget* principale = parentWidget()) {
        principale->show();
        principale->raise();
        principale->activateWindow();
    }
}

void Interpretation::MenFichier_Click(bool second, bool ouvrir) {
    // The first chart is the main window's current chart: an unsaved one is not replaced unasked.
    if (!second && m_remplacementAccepte && !m_remplacementAccepte()) return;
    // As in demandeTheme, the shared state is switched for the chosen chart and set back after the
    // entry or choice.
    m_etat.SecondIntervenant = second ? -1 : 0;
    m_etat.SaisieSimplifiee = -1;
    const int16_t etude = m_etat.EtudeCourante;
    m_etat.EtudeCourante = second ? 5 : 1;
    // New opens an empty entry. Open goes through the chooser first, and a cancelled chooser does
    // nothing more.
    if (!ouvrir) {
        m_etat.NouvelleSaisie = -1;
        montreSaisie();
    } else {
        int16_t ok = 0;
        ChoisitTheme(m_etat, ok, m_dialogues);
        if (ok) {
            const bool lu = litTheme(second);
            if (lu && (second ? m_etat.ThemeSecond : m_etat.ThemeCourant).Genre == GenreSociete) {
                societeOuverte(second);
            } else {
                m_etat.NouvelleSaisie = 0;
                montreSaisie();
            }
        }
    }
    m_etat.EtudeCourante = etude;
    m_etat.SaisieSimplifiee = 0;
    // SecondIntervenant is reset only for the second chart, because for the first it was set to 0
    // above.
    if (second) m_etat.SecondIntervenant = 0;
    // The option labels are refreshed, since the current chart's dates may have changed.
    LibellesDates();
}

void Interpretation::Mendat_Click(int i) {
    // i is 1, 2, 4, 5, 7 or 8, from the Date Prévision menu. The current chart's forecast date
    // moves and the labels follow.
    Interpret::DecaleDate(m_etat.ThemeCourant, i);
    LibellesDates();
}

void Interpretation::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Skipped while minimised and before construit has built the client.
    if (isMinimized() || !m_client) return;
    // The pane takes the rest of the client area, leaving the designed margin on the right and below.
    const int largeur = std::max(Twips(1200), m_client->width() - m_txtLib->x() - Twips(90));
    const int hauteur = std::max(Twips(1200), m_client->height() - m_txtLib->y() - Twips(90));
    m_txtLib->resize(largeur, hauteur);
}

void Interpretation::Unload(bool annule) {
    // The geometry is saved only while the window is visible, so a second Unload on a hidden
    // window does not overwrite it.
    if (isVisible()) MemoireFenetre(DossierEcriture(m_etat) + MemoireFenetre::NomFichier).garde(*this, "Interpretation");
    m_txtLib->clear();
    m_texteGenere = false;
    m_cmdWordPad->setEnabled(false);
    m_cmdPrint->setEnabled(false);
    hide();
    // Only a close from the title bar keeps the short study box in the state.
    if (!annule) m_etat.EtudeCourte = m_chkResume->isChecked() ? 1 : 0;
}

void Interpretation::closeEvent(QCloseEvent* e) {
    Unload(false);
    e->accept();
}

// Escape goes through the same path as Annuler, which brings the main window back.
void Interpretation::reject() {
    CmdCan_Click();
}

} // namespace num
