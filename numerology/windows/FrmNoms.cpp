/*
 * Runs the name-comparison dialog: a birth date, an editor for one variant of a name at a time,
 * and a table with one column per variant, each row marked by its agreement with the Chemin de
 * Vie. The variants live in m_atelier. Each edit writes the fields into it (editeurModifie,
 * dateModifiee), then rafraichit rebuilds the table and remplitEditeur refills the fields. While
 * widgets are filled from code, m_remplissage is set so that their own change signals do not write
 * back. m_texteEnregistre is the text of the variants as last read or saved, and modifie()
 * compares against it when the dialog closes. Printing and PDF export draw the same sheet through
 * dessine.
 */
#include "windows/FrmNoms.h"

#include "calc/Cp1252.h"
#include "files/Chemins.h"
#include "files/EtatAppli.h"
#include "files/FichierNoms.h"
#include "files/NomDeFichier.h"
#include "files/Texte.h"
#include "pages/Page.h"
#include "pages/SortieImprimante.h"
#include "pages/SurfacePdf.h"
#include "platform/Dialogues.h"
#include "texts/Praticien.h"
#include "windows/PlancheNoms.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace num {
namespace {

QString qs(std::string_view s) {
    // The length is passed explicitly, so a string_view that does not end in NUL is read only up
    // to its size.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Narrow enough for eight columns beside the row captions at 800 pixels.
constexpr int LargeurMiniColonne = 72;

// Lines of a heading broken at blanks and hyphens so that none is wider than the column.
QString enveloppe(const QString& texte, const QFontMetrics& fm, int largeur) {
    // Each line of the text is wrapped on its own. Pieces are added to the current line until the
    // next piece would make it wider than the column. With "Jean-Pierre Martin" and a width that
    // holds only "Jean-Pierre", the pieces are "Jean-", "Pierre " and "Martin", and the result is
    // "Jean-Pierre\nMartin".
    QStringList sortie;
    for (const QString& ligne : texte.split(QLatin1Char('\n'))) {
        QString courante;
        qsizetype i = 0;
        while (i < ligne.size()) {
            // The next piece: up to and with a hyphen, or up to a blank.
            qsizetype fin = i;
            while (fin < ligne.size() && ligne[fin] != QLatin1Char(' ') && ligne[fin] != QLatin1Char('-'))
                ++fin;
            // The separator stays with its piece: a hyphen ends the line it closes, and a trailing
            // blank is removed by trimmed().
            if (fin < ligne.size()) ++fin;
            const QString morceau = ligne.mid(i, fin - i);
            const QString essai = courante + morceau;
            // The first piece of a line is always taken, so a single word wider than the column
            // overflows instead of producing an empty line.
            if (!courante.isEmpty() && fm.horizontalAdvance(essai.trimmed()) > largeur) {
                sortie.push_back(courante.trimmed());
                courante = morceau;
            } else {
                courante = essai;
            }
            i = fin;
        }
        // The last line is pushed even when empty, so a blank line of the heading stays a blank
        // line.
        sortie.push_back(courante.trimmed());
    }
    return sortie.join(QLatin1Char('\n'));
}

QColor couleur(int32_t bgr) {
    // The low byte is red and the high byte is blue: 0x0000FF gives QColor(255, 0, 0).
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

constexpr const char* LibellesPrenoms[6] = {
    "Prénom usuel :", "2me Prénom :", "3me Prénom :", "4me Prénom :", "5me Prénom :", "6me Prénom :"};

} // namespace

FrmNoms::FrmNoms(EtatAppli& etat, plat::Dialogues& dialogues,
                 std::function<void(const FicheTheme&)> creeTheme, QWidget* parent)
    : QDialog(parent), m_etat(etat), m_dialogues(dialogues), m_creeTheme(std::move(creeTheme)) {
    setObjectName(QStringLiteral("FrmNoms"));
    setWindowTitle(QString::fromUtf8(Titre));
    // Closing only hides the dialog; its owner decides when it goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The widgets are built before charge, which fills them.
    construit();
    charge();
}

FrmNoms::~FrmNoms() = default;

void FrmNoms::construit() {
    auto* racine = new QVBoxLayout(this);

    auto* haut = new QHBoxLayout;
    auto* cadDate = new QGroupBox(QStringLiteral("Date de naissance :"), this);
    cadDate->setObjectName(QStringLiteral("CadDate"));
    auto* ld = new QHBoxLayout(cadDate);
    const char* nomsDate[3] = {"TxtJour", "TxtMois", "TxtAnnee"};
    const char* libDate[3] = {"Jour", "Mois", "Année"};
    // Each field its own name for a screen reader, not the group's.
    const char* nomsAccessibles[3] = {"Jour de naissance", "Mois de naissance", "Année de naissance"};
    for (std::size_t k = 0; k < 3; ++k) {
        auto* libelle = new QLabel(QString::fromUtf8(libDate[k]), cadDate);
        ld->addWidget(libelle);
        m_date[k] = new QLineEdit(cadDate);
        m_date[k]->setObjectName(QLatin1String(nomsDate[k]));
        m_date[k]->setAccessibleName(QString::fromUtf8(nomsAccessibles[k]));
        libelle->setBuddy(m_date[k]);
        // Day and month take two characters and the year four. The year field is also drawn twice
        // as wide.
        m_date[k]->setMaxLength(k == 2 ? 4 : 2);
        m_date[k]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) * (k == 2 ? 2 : 1) +
                                 16);
        ld->addWidget(m_date[k]);
        // Each keystroke in a date field recomputes the Chemin de Vie and the verdicts.
        connect(m_date[k], &QLineEdit::textChanged, this, &FrmNoms::dateModifiee);
    }
    m_libChemin = new QLabel(cadDate);
    m_libChemin->setObjectName(QStringLiteral("LibCheminVie"));
    ld->addSpacing(12);
    ld->addWidget(m_libChemin, 1);
    haut->addWidget(cadDate, 1);
    racine->addLayout(haut);

    auto* milieu = new QHBoxLayout;
    auto* cadVariante = new QGroupBox(this);
    cadVariante->setObjectName(QStringLiteral("CadVariante"));
    auto* lv = new QGridLayout(cadVariante);
    m_libVariante = new QLabel(cadVariante);
    m_libVariante->setObjectName(QStringLiteral("LibVariante"));
    QFont gras = m_libVariante->font();
    gras.setBold(true);
    m_libVariante->setFont(gras);
    m_chxPersonne = new QRadioButton(QStringLiteral("&Personne"), cadVariante);
    m_chxPersonne->setObjectName(QStringLiteral("ChxPersonne"));
    m_chxSociete = new QRadioButton(QStringLiteral("&Société"), cadVariante);
    m_chxSociete->setObjectName(QStringLiteral("ChxSociete"));
    m_chxPersonne->setChecked(true);
    lv->addWidget(m_libVariante, 0, 0, 1, 2);
    auto* genre = new QHBoxLayout;
    genre->addWidget(m_chxPersonne);
    genre->addWidget(m_chxSociete);
    genre->addStretch(1);
    lv->addLayout(genre, 0, 2, 1, 2);
    m_libNom = new QLabel(cadVariante);
    m_txtNom = new QLineEdit(cadVariante);
    m_txtNom->setObjectName(QStringLiteral("TxtNom"));
    m_libNom->setBuddy(m_txtNom);
    lv->addWidget(m_libNom, 1, 0);
    lv->addWidget(m_txtNom, 1, 1, 1, 3);
    for (std::size_t k = 0; k < 6; ++k) {
        m_libPrenom[k] = new QLabel(QString::fromUtf8(LibellesPrenoms[k]), cadVariante);
        m_txtPrenom[k] = new QLineEdit(cadVariante);
        m_txtPrenom[k]->setObjectName(QStringLiteral("TxtPrenom_%1").arg(k));
        m_libPrenom[k]->setBuddy(m_txtPrenom[k]);
        // The six given names fill a two-column grid: k = 3 gives row 3, with its label in column
        // 2 and its field in column 3.
        const int ligne = 2 + static_cast<int>(k) / 2, col = static_cast<int>(k % 2) * 2;
        lv->addWidget(m_libPrenom[k], ligne, col);
        lv->addWidget(m_txtPrenom[k], ligne, col + 1);
        connect(m_txtPrenom[k], &QLineEdit::textChanged, this, &FrmNoms::editeurModifie);
    }
    connect(m_txtNom, &QLineEdit::textChanged, this, &FrmNoms::editeurModifie);
    // Only Société is connected: a switch toggles both buttons, so listening to one of them gives
    // one update per change.
    connect(m_chxSociete, &QRadioButton::toggled, this, &FrmNoms::editeurModifie);
    milieu->addWidget(cadVariante, 1);

    auto* boutons = new QGridLayout;
    auto bouton = [&](const char* nom, const char* texte, int ligne, int col, auto action) {
        auto* b = new QPushButton(QString::fromUtf8(texte), this);
        b->setObjectName(QLatin1String(nom));
        // Without auto-default, Enter in a field presses none of these buttons.
        b->setAutoDefault(false);
        boutons->addWidget(b, ligne, col);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    m_cmdAjouter = bouton("CmdAjouter", "&Ajouter", 0, 0, [this] { CmdAjouter_Click(); });
    m_cmdRetirer = bouton("CmdRetirer", "&Retirer", 0, 1, [this] { CmdRetirer_Click(); });
    m_cmdGauche = bouton("CmdGauche", "◀ À &gauche", 1, 0, [this] { CmdDeplace_Click(-1); });
    m_cmdDroite = bouton("CmdDroite", "À &droite ▶", 1, 1, [this] { CmdDeplace_Click(1); });
    m_cmdTheme = bouton("CmdTheme", "Créer le &thème...", 2, 0, [this] { CmdTheme_Click(); });
    bouton("CmdEnregistrer", "&Enregistrer", 2, 1, [this] { CmdEnregistrer_Click(); });
    bouton("CmdImprimer", "&Imprimer", 3, 0, [this] { CmdImprimer_Click(); });
    bouton("CmdPdf", "E&xporter en PDF...", 3, 1, [this] { CmdPdf_Click(); });
    bouton("CmdFermer", "&Fermer", 4, 1, [this] { close(); });
    // The empty stretching row keeps the buttons packed at the top.
    boutons->setRowStretch(5, 1);
    milieu->addLayout(boutons);
    racine->addLayout(milieu);

    // The rows are fixed from the start. The columns, one per variant, are created by rafraichit.
    m_table = new QTableWidget(NbLignesNoms, 0, this);
    m_table->setObjectName(QStringLiteral("TabNoms"));
    QStringList libelles;
    for (std::string_view l : LibellesLignesNoms)
        libelles << qs(l);
    m_table->setVerticalHeaderLabels(libelles);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The variant being edited is shown by its column's background: a selection colour would hide the
    // colours of the verdicts.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    m_table->setWordWrap(true);
    // The columns share the width: eight stand side by side at 1280 pixels, and on a narrow screen their
    // texts wrap rather than push columns out of sight.
    m_table->horizontalHeader()->setMinimumSectionSize(LargeurMiniColonne);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The header stretches its sections a moment after a resize: the headings follow each new width.
    // Once the widths settle: a change made while the headings are being set would be lost.
    m_reajuste = new QTimer(this);
    // start() on a running single-shot timer restarts it, so a burst of sectionResized signals
    // gives one ajusteColonnes call once the event loop is idle.
    m_reajuste->setSingleShot(true);
    m_reajuste->setInterval(0);
    connect(m_reajuste, &QTimer::timeout, this, &FrmNoms::ajusteColonnes);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, m_reajuste, qOverload<>(&QTimer::start));
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int, int colonne) {
        // rafraichit's own setCurrentCell runs with m_remplissage set, so it does not reselect and
        // rebuild again.
        if (!m_remplissage && colonne >= 0) selectionne(colonne);
    });
    racine->addWidget(m_table, 1);

    auto* legende = new QLabel(
        QStringLiteral("Accord avec le Chemin de Vie : <span style='color:#007A00'>+ accord</span>, "
                       "<span style='color:#B07000'>○ neutre</span>, <span style='color:#C00000'>− "
                       "désaccord</span>.  ★ : les variantes les plus en accord."),
        this);
    legende->setObjectName(QStringLiteral("LibLegende"));
    legende->setWordWrap(true);
    racine->addWidget(legende);

    m_libEtat = new QLabel(this);
    m_libEtat->setObjectName(QStringLiteral("LibEtat"));
    m_libEtat->setTextInteractionFlags(Qt::TextSelectableByMouse);
    racine->addWidget(m_libEtat);

    resize(800, 640);
}

std::array<std::string, 3> FrmNoms::date() const {
    // Day, month and year, in that order, with blanks trimmed.
    return {m_date[0]->text().trimmed().toStdString(), m_date[1]->text().trimmed().toStdString(),
            m_date[2]->text().trimmed().toStdString()};
}

void FrmNoms::charge() {
    const FicheTheme& t = m_etat.ThemeCourant;
    // The short texts come from Textes.Rtf in the program folder.
    m_atelier.setBaseCourte(m_etat.DossierAppli + "Textes.Rtf");
    m_atelier.setGenrePersonne(t.Genre);
    // A chart counts only when its first name is non-blank after cleaning. Otherwise the dialog
    // starts with no date and a blank variant.
    const bool avecTheme = !Trim(NomNettoye(t.Noms[0])).empty();
    // The guard keeps each of the three setText calls from recomputing. A single dateModifiee call
    // follows.
    m_remplissage = true;
    if (avecTheme && t.AnneeNaiss != 0) {
        m_date[0]->setText(QString::number(t.JourNaiss));
        m_date[1]->setText(QString::number(t.MoisNaiss));
        m_date[2]->setText(QString::number(t.AnneeNaiss));
    }
    m_remplissage = false;
    dateModifiee();

    FicheTheme copie = t;
    // m_nomTheme is the base of the default file names offered for saving and export: "Noms"
    // without a chart.
    m_nomTheme = avecTheme ? NomDeFichier(copie, 1, "") : std::string("Noms");
    // The variants of a chart that has its file are kept beside it.
    if (avecTheme && t.Enregistre != 0 && !m_etat.FichierTheme.empty())
        m_fichier = CheminNoms(m_etat.DossierTheme + m_etat.FichierTheme);

    std::vector<VarianteNom> variantes;
    if (!m_fichier.empty()) {
        const LectureNoms l = LitFichierNoms(m_fichier);
        variantes = l.variantes;
        if (!l.complet) {
            m_lecturePartielle = true;
            // When the path has no '/', rfind gives npos and npos + 1 wraps to 0, so the whole
            // path is used as the name.
            const std::string nom = m_fichier.substr(m_fichier.rfind('/') + 1);
            // The message states the line reached when there is one. Either way the file is left
            // untouched unless the user saves.
            m_dialogues.message((l.ligne > 0
                                     ? "Le fichier « " + nom + " » n'a été lu que jusqu'à sa ligne " +
                                           std::to_string(l.ligne) + " (" + l.raison + ")."
                                     : "Le fichier « " + nom + " » n'a pas pu être lu (" + l.raison + ").") +
                                    " Il ne sera remplacé que si vous enregistrez les variantes.",
                                plat::BtnOk | plat::IconeExclamation, "");
        }
    }
    // No variants read and a chart exists: the chart's names, converted from CP1252 to UTF-8,
    // become the first variant. Given names are taken only for a person.
    if (variantes.empty() && avecTheme) {
        VarianteNom v;
        v.societe = t.Genre == GenreSociete;
        v.nom = cp1252VersUtf8(NomNettoye(t.Noms[0]));
        if (!v.societe)
            for (std::size_t k = 0; k < v.prenoms.size(); ++k)
                v.prenoms[k] = cp1252VersUtf8(NomNettoye(t.Noms[k + 1]));
        variantes.push_back(v);
    }
    // There is always at least one variant, so m_courante = 0 is valid for the editor and the
    // buttons.
    if (variantes.empty()) variantes.emplace_back();
    m_atelier.setVariantes(variantes);
    // This snapshot makes the dialog start unmodified even when its variant was built from the
    // chart.
    m_texteEnregistre = TexteNoms(m_atelier.variantes());
    m_courante = 0;
    rafraichit();
    remplitEditeur();
    if (m_date[0]->text().isEmpty())
        m_date[0]->setFocus();
    else
        m_txtNom->setFocus();
}

bool FrmNoms::modifie() const {
    // Comparing the texts means that an edit which is then undone counts as no change.
    return TexteNoms(m_atelier.variantes()) != m_texteEnregistre;
}

VarianteNom FrmNoms::varianteEditee() const {
    VarianteNom v;
    v.societe = m_chxSociete->isChecked();
    v.nom = m_txtNom->text().toStdString();
    // All six given-name fields are read, even the ones hidden for a company.
    for (std::size_t k = 0; k < v.prenoms.size(); ++k)
        v.prenoms[k] = m_txtPrenom[k]->text().toStdString();
    return v;
}

void FrmNoms::remplitEditeur() {
    const auto& variantes = m_atelier.variantes();
    // An out-of-range index leaves the fields as they are.
    if (m_courante < 0 || m_courante >= static_cast<int>(variantes.size())) return;
    const VarianteNom& v = variantes[static_cast<std::size_t>(m_courante)];
    // Without the guard, each setText below would call editeurModifie and store a half-filled
    // variant over the current one.
    m_remplissage = true;
    m_libVariante->setText(QStringLiteral("Variante %1 :").arg(m_courante + 1));
    (v.societe ? m_chxSociete : m_chxPersonne)->setChecked(true);
    m_txtNom->setText(QString::fromStdString(v.nom));
    for (std::size_t k = 0; k < v.prenoms.size(); ++k)
        m_txtPrenom[k]->setText(QString::fromStdString(v.prenoms[k]));
    m_libNom->setText(v.societe ? QStringLiteral("Raison sociale :") : QStringLiteral("Nom de famille :"));
    for (std::size_t k = 0; k < 6; ++k) {
        m_libPrenom[k]->setVisible(!v.societe);
        m_txtPrenom[k]->setVisible(!v.societe);
    }
    m_remplissage = false;
}

void FrmNoms::editeurModifie() {
    if (m_remplissage) return;
    // The current variant is replaced by the fields as a whole. The editor is then refilled and
    // the table rebuilt.
    m_atelier.remplace(m_courante, varianteEditee());
    // The kind may have changed: the given-name rows and the caption follow.
    remplitEditeur();
    rafraichit();
}

void FrmNoms::dateModifiee() {
    if (m_remplissage) return;
    const std::array<std::string, 3> d = date();
    // When VerifieDate's result is empty or false, the three fields, rounded to 16-bit integers,
    // become the birth date. Otherwise the date is cleared to 0/0/0, which rafraichit shows as
    // "date à compléter".
    if (!AtelierNoms::VerifieDate(d))
        m_atelier.setNaissance(ArrondiEntier16(ValeurNumerique(d[0])), ArrondiEntier16(ValeurNumerique(d[1])),
                               ArrondiEntier16(ValeurNumerique(d[2])));
    else
        m_atelier.setNaissance(0, 0, 0);
    rafraichit();
}

void FrmNoms::rafraichit() {
    // A year of 0 is the mark of no date, as set by dateModifiee.
    const bool dateOk = m_atelier.base().AnneeNaiss != 0;
    m_libChemin->setText(dateOk ? QStringLiteral("Chemin de Vie : ") +
                                      qs(TexteChaine(ChaineReduction(m_atelier.chemin().brut, 9)))
                                : QStringLiteral("Chemin de Vie : date à compléter"));
    const auto& colonnes = m_atelier.colonnes();
    const int n = static_cast<int>(colonnes.size());
    // Set during the rebuild so that the current-cell changes it causes do not call selectionne.
    m_remplissage = true;
    m_table->setColumnCount(n);
    QStringList entetes;
    for (int i = 0; i < n; ++i) {
        // Number, surname and given names on lines of their own, so that a narrow column shows them.
        const VarianteNom& v = m_atelier.variantes()[static_cast<std::size_t>(i)];
        QString e = qs(EnteteNoms(m_atelier, i));
        const QString nom = QString::fromStdString(Trim(v.nom));
        const qsizetype p = e.indexOf(QStringLiteral(". "));
        // When the heading has ". " and the surname is non-blank, everything after the first "."
        // is replaced by the trimmed surname on its own line. For a person, the label of the given
        // names follows on another line.
        if (!nom.isEmpty() && p >= 0) {
            e = e.left(p + 1) + QLatin1Char('\n') + nom;
            // A person variant holding only the given names, so that its label carries no surname.
            const QString prenoms = qs(VarianteNom{false, {}, v.prenoms}.libelle());
            if (!v.societe && !prenoms.isEmpty()) e += QLatin1Char('\n') + prenoms;
        }
        entetes << e;
    }
    m_table->setHorizontalHeaderLabels(entetes);
    for (int i = 0; i < n; ++i)
        m_table->horizontalHeaderItem(i)->setData(Qt::UserRole, entetes[i]);
    for (int ligne = 0; ligne < NbLignesNoms; ++ligne)
        m_table->setRowHidden(ligne, LigneNomsMasquee(m_atelier, ligne));
    for (int i = 0; i < n; ++i) {
        const ColonneNoms& c = colonnes[static_cast<std::size_t>(i)];
        for (int ligne = 0; ligne < NbLignesNoms; ++ligne) {
            // Items are created on first use and reused on later rebuilds.
            auto* item = m_table->item(ligne, i);
            if (!item) {
                item = new QTableWidgetItem;
                m_table->setItem(ligne, i, item);
            }
            item->setText(qs(TexteCaseNoms(c, ligne)));
            const int a = LigneAccord(ligne);
            // LigneAccord is negative for rows without a verdict. Those rows, and the columns not
            // yet calculated, get Accord::Aucun: plain text colour, not bold and no tool tip.
            const Accord verdict =
                a >= 0 && c.calculee ? c.accords[static_cast<std::size_t>(a)] : Accord::Aucun;
            item->setForeground(verdict == Accord::Aucun ? palette().text().color()
                                                         : couleur(CouleurAccord(verdict)));
            QFont f = item->font();
            f.setBold(verdict != Accord::Aucun);
            item->setFont(f);
            // The current variant's column is the only one with a light blue background.
            item->setBackground(i == m_courante ? QColor(0xE3, 0xEE, 0xFA) : palette().base().color());
            item->setToolTip(verdict == Accord::Aucun
                                 ? QString()
                                 : QStringLiteral("Avec le Chemin de Vie : ") + qs(LibelleAccord(verdict)));
        }
    }
    // The index is clamped to the existing columns.
    m_table->setCurrentCell(0, std::min(m_courante, n - 1));
    m_remplissage = false;
    // Called directly as well, so the new headings are wrapped now rather than only after the next
    // resize.
    ajusteColonnes();
    // Adding stops at AtelierNoms::Max variants. The left and right moves are enabled only when
    // there is a neighbour on that side.
    m_cmdAjouter->setEnabled(n < AtelierNoms::Max);
    m_cmdRetirer->setEnabled(n > 0);
    m_cmdGauche->setEnabled(m_courante > 0);
    m_cmdDroite->setEnabled(m_courante + 1 < n);
}

// The headings wrapped to the columns' width, and the rows as high as their wrapped texts.
void FrmNoms::ajusteColonnes() {
    const QFontMetrics fm(m_table->horizontalHeader()->font());
    for (int i = 0; i < m_table->columnCount(); ++i) {
        QTableWidgetItem* entete = m_table->horizontalHeaderItem(i);
        if (!entete) continue;
        // Room for the header's own margins.
        const int largeur = std::max(LargeurMiniColonne, m_table->columnWidth(i)) - 12;
        const QString texte = enveloppe(entete->data(Qt::UserRole).toString(), fm, largeur);
        // Only a heading that changed is set again, so unchanged headings do not update the
        // header.
        if (texte != entete->text()) entete->setText(texte);
    }
    // Rows are resized after the texts change, so each row fits its wrapped cells.
    m_table->resizeRowsToContents();
}

void FrmNoms::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The header stretches its sections after this event, so the headings are wrapped later, by
    // the timer.
    m_reajuste->start();
}

void FrmNoms::annonce(const QString& texte) {
    m_libEtat->setText(texte);
}

QString FrmNoms::etat() const {
    return m_libEtat->text();
}

std::string FrmNoms::titre() const {
    const std::string titre = "Comparaison de noms";
    // With a chart, the title is the work title of the chart, whatever the variants say.
    if (!Trim(NomNettoye(m_etat.ThemeCourant.Noms[0])).empty())
        return Page::TitreTravail(titre, m_etat.ThemeCourant, nullptr);
    // Without a chart, the first variant names the comparison.
    const auto& variantes = m_atelier.variantes();
    if (variantes.empty() || variantes[0].vide()) return titre;
    const VarianteNom& v = variantes[0];
    const std::string prenom = v.societe ? std::string() : Trim(v.prenoms[0]);
    // A person with the given name "Jean" and the surname "Martin" gives "Comparaison de noms -
    // Jean Martin". A company, or a blank first given name, gives the surname alone.
    return titre + " - " + (prenom.empty() ? Trim(v.nom) : prenom + " " + Trim(v.nom));
}

void FrmNoms::selectionne(int i) {
    // An index outside the variants is ignored. The editor is refilled and the table rebuilt to
    // move the highlight.
    if (i < 0 || i >= static_cast<int>(m_atelier.variantes().size())) return;
    m_courante = i;
    remplitEditeur();
    rafraichit();
}

void FrmNoms::CmdAjouter_Click() {
    const int i = m_atelier.ajoute();
    // A negative index means no variant was added, and nothing changes.
    if (i < 0) return;
    m_courante = i;
    rafraichit();
    remplitEditeur();
    m_txtNom->setFocus();
}

void FrmNoms::CmdRetirer_Click() {
    m_atelier.retire(m_courante);
    // Removing the last variant leaves one blank variant to edit.
    if (m_atelier.variantes().empty()) m_atelier.ajoute();
    // The index stays inside the list: removing the third of three variants moves the editor to
    // index 1.
    m_courante = std::min(m_courante, static_cast<int>(m_atelier.variantes().size()) - 1);
    rafraichit();
    remplitEditeur();
}

void FrmNoms::CmdDeplace_Click(int sens) {
    const int j = m_courante + sens;
    // Moving past either end is ignored. The editor follows the moved variant to its new place.
    if (j < 0 || j >= static_cast<int>(m_atelier.variantes().size())) return;
    m_atelier.deplace(m_courante, j);
    m_courante = j;
    rafraichit();
    remplitEditeur();
}

bool FrmNoms::verifie(int seule) {
    // m_atelier checks the date and the variants (only variant `seule` when one is given) and
    // returns the first refusal, if any.
    const auto refus = m_atelier.verifie(date(), seule);
    if (!refus) return true;
    m_dialogues.message(refus->refus.message, plat::BtnOk, refus->refus.titre);
    // A negative variant index means the date was refused. The day or month field gets the focus
    // for those fields, the year field for any other.
    if (refus->variante < 0) {
        const Champ c = refus->refus.champ;
        m_date[c == Champ::Jour0 ? 0 : c == Champ::Mois0 ? 1 : 2]->setFocus();
        return false;
    }
    // The refused variant is selected first, so that the focused field shows its text.
    selectionne(refus->variante);
    if (refus->refus.champ == Champ::Prenom0)
        m_txtPrenom[static_cast<std::size_t>(refus->refus.prenom)]->setFocus();
    else
        m_txtNom->setFocus();
    return false;
}

void FrmNoms::CmdTheme_Click() {
    // A blank variant is refused before the full check, with the surname field focused.
    if (m_atelier.variantes()[static_cast<std::size_t>(m_courante)].vide()) {
        m_dialogues.message("Au moins 2 caractères pour le Nom", plat::BtnOk, "");
        m_txtNom->setFocus();
        return;
    }
    // No theme is created when verification fails or no creation callback was given.
    if (!verifie(m_courante) || !m_creeTheme) return;
    m_creeTheme(m_atelier.fiche(m_courante));
}

// Returns true only when the file was written. closeEvent relies on this to close only after a
// save that succeeded.
bool FrmNoms::CmdEnregistrer_Click() {
    if (!verifie()) return false;
    std::string chemin = m_fichier;
    if (chemin.empty()) {
        plat::DemandeFichier d;
        d.titre = "Enregistrer les variantes";
        d.filtre = "Variantes de noms (*.noms)|*.noms";
        d.dossier = m_etat.DossierTheme.empty() ? DossierEcriture(m_etat) : m_etat.DossierTheme;
        d.fichier = m_nomTheme + ".noms";
        if (!m_dialogues.enregistrerFichier(d, chemin) || chemin.empty()) return false;
        const std::size_t barre = chemin.rfind('/');
        // ".noms" is added only when the part after the last '/' has no dot: "/d/Jean" becomes
        // "/d/Jean.noms", and "/d/Jean.v2" stays as is.
        if (chemin.find('.', barre == std::string::npos ? 0 : barre) == std::string::npos) chemin += ".noms";
    } else if (m_lecturePartielle) {
        const std::string nom = chemin.substr(chemin.rfind('/') + 1);
        // Overwriting a file that was only partly read needs a confirmation, with "Non" as the
        // default answer.
        if (m_dialogues.message(
                "« " + nom + " » n'a été lu qu'en partie. Le remplacer par les variantes affichées ?",
                plat::BtnOuiNon | plat::IconeQuestion | plat::DefautBouton2, "") != plat::RepOui)
            return false;
    }
    std::string erreur;
    if (!EcritFichierNoms(chemin, m_atelier.variantes(), erreur)) {
        m_dialogues.message("Les variantes n'ont pas pu être enregistrées dans « " + chemin +
                                " » : " + erreur,
                            plat::BtnOk | plat::IconeCritique, "");
        return false;
    }
    // Later saves go to this file without asking, and the snapshot now counts as unmodified.
    m_fichier = chemin;
    m_lecturePartielle = false;
    m_texteEnregistre = TexteNoms(m_atelier.variantes());
    annonce(QStringLiteral("Variantes enregistrées dans ") + qs(chemin));
    return true;
}

bool FrmNoms::paysage() const {
    // More than four variants are laid out in landscape.
    return m_atelier.variantes().size() > 4;
}

void FrmNoms::dessine(Surface& s) const {
    // The practitioner's name and ways to be reached, as on the client report.
    const Praticien p = Praticien::Lit(Praticien::Chemin());
    std::string signature;
    for (const std::string* champ : {&p.nom, &p.telephone, &p.courriel, &p.site})
        if (!champ->empty()) signature += (signature.empty() ? "" : "  —  ") + *champ;
    DessinePlancheNoms(s, m_atelier, titre(), signature);
}

void FrmNoms::CmdImprimer_Click() {
    if (!verifie()) return;
    SortieImprimante sortie;
    sortie.setPaysage(paysage());
    sortie.setTitre(titre());
    // A print dialog that is cancelled or fails to open prints nothing.
    if (!sortie.ouvre(m_dialogues)) return;
    dessine(sortie.surface());
    sortie.surface().EndDoc();
    // The message is shown only when signaleErreur returns true and the surface reports a failure.
    if (sortie.signaleErreur(m_dialogues) && sortie.surface().Echec())
        m_dialogues.message("La comparaison n'a pas pu être imprimée.", plat::BtnOk | plat::IconeCritique,
                            "");
}

void FrmNoms::CmdPdf_Click() {
    if (!verifie()) return;
    plat::DemandeFichier d;
    d.titre = "Exporter la comparaison en PDF";
    d.filtre = "Document PDF (*.pdf)|*.pdf";
    d.dossier = m_etat.DossierTheme.empty() ? DossierEcriture(m_etat) : m_etat.DossierTheme;
    d.fichier = m_nomTheme + "-noms.pdf";
    // Beside the variants' file, and named after it, once they have one.
    if (const std::size_t barre = m_fichier.rfind('/'); barre != std::string::npos) {
        std::string nom = m_fichier.substr(barre + 1);
        if (const std::size_t point = nom.rfind('.'); point != std::string::npos && point > 0)
            nom.resize(point);
        d.dossier = m_fichier.substr(0, barre + 1);
        d.fichier = nom + "-noms.pdf";
    }
    std::string chemin;
    if (!m_dialogues.enregistrerFichier(d, chemin) || chemin.empty()) return;
    const std::size_t barre = chemin.rfind('/');
    if (chemin.find('.', barre == std::string::npos ? 0 : barre) == std::string::npos) chemin += ".pdf";
    std::string erreur;
    // The lambda draws the sheet into the path RemplaceFichier gives it and reports success unless
    // the PDF surface failed.
    const bool ok = RemplaceFichier(
        chemin,
        [this](const std::string& temporaire) {
            SurfacePdf pdf(temporaire, paysage());
            pdf.setTitre(titre());
            dessine(pdf);
            pdf.EndDoc();
            return !pdf.Echec();
        },
        erreur);
    if (!ok)
        m_dialogues.message("Le PDF n'a pas pu être écrit dans « " + chemin + " »" +
                                (erreur.empty() ? std::string(".") : " : " + erreur),
                            plat::BtnOk | plat::IconeCritique, "");
    else
        annonce(QStringLiteral("Comparaison exportée dans ") + qs(chemin));
}

void FrmNoms::reject() {
    // Esc goes through close, so the save question of closeEvent applies.
    close();
}

void FrmNoms::closeEvent(QCloseEvent* e) {
    // Unsaved edits ask first. "Annuler", or a "Oui" whose save fails or is abandoned, keeps the
    // dialog open.
    if (modifie()) {
        const int r = m_dialogues.message("Enregistrer les variantes avant de fermer ?",
                                          plat::BtnOuiNonAnnuler | plat::IconeQuestion, "");
        if (r == plat::RepAnnuler || (r == plat::RepOui && !CmdEnregistrer_Click())) {
            e->ignore();
            return;
        }
        if (r == plat::RepNon) {
            // Closing without saving forgets the edits: the next opening reads the file again.
            m_texteEnregistre = TexteNoms(m_atelier.variantes());
        }
    }
    // Not the dialog's own handling, which would reject() and so close again.
    e->accept();
}

} // namespace num
