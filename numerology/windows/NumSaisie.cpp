/*
 * Modal entry of one chart: a birth or creation date, a reference date for forecasts, and a family
 * name with up to six first names or a company name. InitialiseSaisie copies the first or second
 * chart into ThemeSaisie and fills the boxes, with Remplissage set so that the kind and date
 * handlers stay quiet. It then applies the kind as a click would. The kind chosen swaps the name
 * frame for the company frame. Typing two characters into a name row reveals the next row. Each OK
 * button calls ValideSaisie, which passes the fields to num::ValideSaisie. A refusal puts the
 * focus on the faulty field. An acceptance sets the study, optionally saves the chart, and copies
 * it back into its slot.
 */
#include "windows/NumSaisie.h"

#include "calc/Cp1252.h"
#include "files/EtatAppli.h"
#include "files/Texte.h"
#include "files/Themes.h"
#include "files/ValideSaisie.h"
#include "platform/Dialogues.h"
#include "windows/PrepareDialogue.h"

#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace num {
namespace {

// Chart names are held as CP1252 text; they are cleaned, then converted to UTF-8 for Qt.
QString texte(const std::string& cp1252) {
    return QString::fromStdString(cp1252VersUtf8(NomNettoye(cp1252)));
}
std::string utf8(const QLineEdit* e) {
    return e->text().toStdString();
}

QLabel* etiquette(QWidget* parent, const QString& nom, const QString& texte, const QRect& r,
                  Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(r);
    l->setAlignment(alignement);
    return l;
}

QLineEdit* zone(QWidget* parent, const QString& nom, const QRect& r) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(nom);
    e->setGeometry(r);
    return e;
}

// Every button sits in the same column, 6345 twips from the left and 1230 wide. autoDefault is off
// so that Enter does not press whichever button has the focus.
QPushButton* bouton(QWidget* parent, const QString& nom, const QString& texte, int haut, int hauteur = 420) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setGeometry(Twips(6345, haut, 1230, hauteur));
    b->setAutoDefault(false);
    return b;
}

const QString NomsPrenoms[6] = {QStringLiteral("Prénom usuel : "), QStringLiteral("2me Prénom : "),
                                QStringLiteral("3me Prénom : "),   QStringLiteral("4me Prénom : "),
                                QStringLiteral("5me Prénom : "),   QStringLiteral("6me Prénom : ")};

} // namespace

// QDialog's destructor hides the window, and the focus leaving a date box would then call back into a
// window already half destroyed: the boxes stop talking to it first.
NumSaisie::~NumSaisie() {
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        e->disconnect(this);
        e->removeEventFilter(this);
    }
}

NumSaisie::NumSaisie(EtatAppli& etat, plat::Dialogues& dialogues,
                     std::function<void(int16_t)> cocheTypeCalcul, QWidget* parent)
    : QDialog(parent), m_etat(etat), m_dialogues(dialogues), m_cocheTypeCalcul(std::move(cocheTypeCalcul)) {
    // The company frame is moved onto the name frame's place after sizing and preparation: only
    // one of them is shown at a time.
    construit();
    adjustSize();
    PrepareDialogue(this, m_etat);
    m_cadNomSociete->move(m_cadNom->pos());
    // A nonzero NouvelleSaisie opens an empty form; zero loads the chart.
    InitialiseSaisie(m_etat.NouvelleSaisie);
}

void NumSaisie::construit() {
    setObjectName(QStringLiteral("NumSaisie"));
    m_titreBase = QStringLiteral("Saisie Nom, prénom et date");
    setWindowTitle(m_titreBase);
    setModal(true);
    setFont(PoliceDialogue(8.25));
    setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));

    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("menuSaisie"));
    QMenu* init = m_menu->addMenu(QStringLiteral("Initialisation"));
    init->setObjectName(QStringLiteral("MenInit"));
    QAction* nouv = init->addAction(QStringLiteral("Nouveau"));
    nouv->setObjectName(QStringLiteral("menNouv"));
    QAction* jour = init->addAction(QStringLiteral("Date du jour"));
    jour->setObjectName(QStringLiteral("MenJour"));
    QAction* dernier = init->addAction(QStringLiteral("Dernier"));
    dernier->setObjectName(QStringLiteral("MenDernier"));
    // "Nouveau" passes -1 for an empty form; "Dernier" passes 0 to reload the chart.
    connect(nouv, &QAction::triggered, this, [this] { InitialiseSaisie(-1); });
    connect(jour, &QAction::triggered, this, [this] { DateDuJour(); });
    connect(dernier, &QAction::triggered, this, [this] { InitialiseSaisie(0); });

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(Twips(7860), Twips(5325));
    auto* mise = new QVBoxLayout(this);
    mise->setContentsMargins(0, 0, 0, 0);
    mise->setMenuBar(m_menu);
    mise->addWidget(m_client);
    // The window takes the fixed size of the client area plus the menu.
    mise->setSizeConstraint(QLayout::SetFixedSize);

    m_cadTypEtude = new QGroupBox(QStringLiteral("Type d'Etude : "), m_client);
    m_cadTypEtude->setObjectName(QStringLiteral("CadTypEtude"));
    m_cadTypEtude->setGeometry(Twips(135, 90, 7575, 555));
    const QString libelles[3] = {QStringLiteral("Complète : Personne physique"),
                                 QStringLiteral("Personne Morale"),
                                 QStringLiteral("Simplifiée (->cours...)")};
    const QRect places[3] = {Twips(2160, 225, 2715, 285), Twips(4905, 225, 1635, 285),
                             Twips(180, 225, 1815, 285)};
    for (int i = 0; i < 3; ++i) {
        m_chxSaisie[i] = new QRadioButton(libelles[i], m_cadTypEtude);
        m_chxSaisie[i]->setObjectName(QStringLiteral("ChxSaisie_%1").arg(i));
        m_chxSaisie[i]->setGeometry(places[i]);
        // Only the option being checked calls changeType, so a switch between options runs it
        // once, not once per button.
        connect(m_chxSaisie[i], &QRadioButton::toggled, this, [this, i](bool coche) {
            if (coche) changeType(i);
        });
    }
    // Wider faces than the design's would cut the captions: each option takes the room its caption needs,
    // in the designed order, without overlapping the next.
    int droite = 0;
    // This is left-to-right order (180, 2160, 4905 twips). Each option's left edge is pushed past
    // the previous right edge plus 60 twips.
    for (int i : {2, 0, 1}) {
        QRect r = m_chxSaisie[i]->geometry();
        r.moveLeft(std::max(r.left(), droite));
        r.setWidth(std::max(r.width(), m_chxSaisie[i]->sizeHint().width()));
        m_chxSaisie[i]->setGeometry(r);
        droite = r.right() + Twips(60);
    }
    {
        const QSignalBlocker bloque(m_chxSaisie[0]); // the design state, before any handler may run
        m_chxSaisie[0]->setChecked(true);
    }

    m_libSimplifie = etiquette(m_client, QStringLiteral("LibSimplifie"), {}, Twips(90, 270, 6090, 240));
    m_libSimplifie->setFont(PoliceDialogue(9.75, false, true));

    m_cadDate = new QGroupBox(QStringLiteral("Date de naissance :"), m_client);
    m_cadDate->setObjectName(QStringLiteral("CadDate"));
    m_cadDate->setGeometry(Twips(90, 720, 3750, 1095));
    m_cadDatePrev = new QGroupBox(QStringLiteral("Date pour les Prévisions :"), m_client);
    m_cadDatePrev->setObjectName(QStringLiteral("CadDatePrev"));
    m_cadDatePrev->setGeometry(Twips(3780, 720, 2400, 1095));
    for (int k = 0; k < 2; ++k) {
        QGroupBox* cadre = k == 0 ? m_cadDate : m_cadDatePrev;
        // k 0 is the birth date frame and k 1 the forecast date frame; the boxes in each are 540
        // and 1080 twips apart.
        const int x = k == 0 ? 270 : 225;
        const QString n = QString::number(k);
        QLabel* jour = etiquette(cadre, "LibJour_" + n, QStringLiteral("Jour"), Twips(x, 390, 465, 240),
                                 Qt::AlignCenter);
        QLabel* mois = etiquette(cadre, "LibMois_" + n, QStringLiteral("Mois"), Twips(x + 540, 390, 465, 240),
                                 Qt::AlignCenter);
        QLabel* annee = etiquette(cadre, "LibAnnee_" + n, QStringLiteral("Année"),
                                  Twips(x + 1080, 390, 780, 240), Qt::AlignCenter);
        m_txtJour[k] = zone(cadre, "TxtJour_" + n, Twips(x, 630, 465, 330));
        m_txtMois[k] = zone(cadre, "TxtMois_" + n, Twips(x + 540, 630, 465, 330));
        m_txtAnnee[k] = zone(cadre, "TxtAnnee_" + n, Twips(x + 1080, 630, 780, 330));
        // The two frames hold the same three labels: a screen reader names the frame too.
        const QString date = k == 0 ? QStringLiteral(" de naissance") : QStringLiteral(" des prévisions");
        for (auto [libelle, boite] : {std::pair{jour, m_txtJour[k]}, std::pair{mois, m_txtMois[k]},
                                      std::pair{annee, m_txtAnnee[k]}}) {
            libelle->setBuddy(boite);
            boite->setAccessibleName(libelle->text() + date);
        }
        // The year box starts with the century prefix already typed.
        m_txtAnnee[k]->setText(QStringLiteral("19"));
        connect(m_txtJour[k], &QLineEdit::textChanged, this, [this, k] { changeJourMois(k, true); });
        connect(m_txtMois[k], &QLineEdit::textChanged, this, [this, k] { changeJourMois(k, false); });
        // While filling, trimming waits: the year is only trimmed on a user change, on
        // editingFinished or on losing the focus.
        connect(m_txtAnnee[k], &QLineEdit::textChanged, this, [this, k] {
            if (!m_etat.Remplissage) nettoieAnnee(k);
        });
        connect(m_txtAnnee[k], &QLineEdit::editingFinished, this, [this, k] { nettoieAnnee(k); });
        // The filter selects a box's text on focus and trims the year when the focus leaves.
        for (QLineEdit* e : {m_txtJour[k], m_txtMois[k], m_txtAnnee[k]})
            e->installEventFilter(this);
    }

    m_cadNom = new QGroupBox(QStringLiteral("Nom et prénoms :"), m_client);
    m_cadNom->setObjectName(QStringLiteral("CadNom"));
    m_cadNom->setGeometry(Twips(90, 1845, 6090, 3150));
    QLabel* libNom =
        etiquette(m_cadNom, QStringLiteral("LibNom"), QStringLiteral("Nom de famille (de naissance)"),
                  Twips(60, 180, 1545, 585), Qt::AlignRight | Qt::AlignVCenter);
    libNom->setWordWrap(true);
    m_txtNom = zone(m_cadNom, QStringLiteral("TxtNom"), Twips(1710, 315, 4170, 330));
    libNom->setBuddy(m_txtNom);
    m_txtNom->setAccessibleName(libNom->text());
    connect(m_txtNom, &QLineEdit::textChanged, this, [this] { changeNom(); });
    for (int k = 0; k < 6; ++k) {
        m_libPrenom[k] = etiquette(m_cadNom, QStringLiteral("LibPrenom_%1").arg(k), NomsPrenoms[k],
                                   Twips(60, 855 + 360 * k, 1485, 240), Qt::AlignRight | Qt::AlignVCenter);
        m_txtPrenom[k] =
            zone(m_cadNom, QStringLiteral("TxtPrenom_%1").arg(k), Twips(1710, 810 + 360 * k, 3800, 330));
        m_libPrenom[k]->setBuddy(m_txtPrenom[k]);
        m_txtPrenom[k]->setAccessibleName(m_libPrenom[k]->text().remove(QLatin1Char(':')).trimmed());
        connect(m_txtPrenom[k], &QLineEdit::textChanged, this, [this, k] { changePrenom(k); });
        // First-name rows start hidden and disabled; typing a name reveals them one by one.
        m_libPrenom[k]->hide();
        m_libPrenom[k]->setEnabled(false);
        m_txtPrenom[k]->hide();
    }

    m_cadNomSociete = new QGroupBox(QStringLiteral("Nom ou raison sociale :"), m_client);
    m_cadNomSociete->setObjectName(QStringLiteral("CadNomSociete"));
    m_cadNomSociete->setGeometry(Twips(90, 1845, 6090, 3150));
    m_txtNomSociete = zone(m_cadNomSociete, QStringLiteral("TxtNomSociete"), Twips(225, 315, 5655, 330));
    m_txtNomSociete->setAccessibleName(QStringLiteral("Nom ou raison sociale"));

    m_cmdOkEnr =
        bouton(m_client, QStringLiteral("CmdOkEnr"), QStringLiteral("Ok+ Enregistrer,  Natal"), 810, 735);
    m_cmdOk2[5] = bouton(m_client, QStringLiteral("CmdOk2_5"), QStringLiteral("Ok, &Natal"), 1620);
    m_cmdOk = bouton(m_client, QStringLiteral("CmdOk"), QStringLiteral("Ok"), 1800);
    m_cmdOk2[1] = bouton(m_client, QStringLiteral("CmdOk2_1"), QStringLiteral("Ok, &Prévisions"), 2250);
    m_cmdOk2[4] = bouton(m_client, QStringLiteral("CmdOk2_4"), QStringLiteral("&Ok"), 2520);
    m_cmdOk2[2] = bouton(m_client, QStringLiteral("CmdOk2_2"), QStringLiteral("Ok, &Lettres"), 2790);
    m_cmdOk2[3] = bouton(m_client, QStringLiteral("CmdOk2_3"), QStringLiteral("Ok, &Etude An."), 3330);
    m_cmdOk2[10] = bouton(m_client, QStringLiteral("CmdOk2_10"), QStringLiteral("Ok, &Textes"), 3870);
    m_cmdCan = bouton(m_client, QStringLiteral("CmdCan"), QStringLiteral("&Annuler"), 4590);
    {
        // The caption needs two lines: a wrapped label shows it over the button, whose own text stays exact.
        auto* legende = new QLabel(m_cmdOkEnr);
        legende->setObjectName(QStringLiteral("legendeOkEnr"));
        legende->setWordWrap(true);
        legende->setAlignment(Qt::AlignCenter);
        legende->setAttribute(Qt::WA_TransparentForMouseEvents);
        legende->setGeometry(m_cmdOkEnr->rect().adjusted(4, 2, -4, -2));
        m_cmdOkEnr->setStyleSheet(QStringLiteral("QPushButton { color: transparent; }"));
        legende->setStyleSheet(QStringLiteral("color: palette(button-text);"));
        legende->setText(m_cmdOkEnr->text());
    }
    m_cmdOk2[5]->setToolTip(QStringLiteral("Comparaisons"));
    m_cmdOk2[4]->setToolTip(QStringLiteral("Comparaisons"));
    m_cmdOk->hide();
    // 255 is save-and-continue and 0 is the plain Ok. The other numbers are the button codes that
    // ValideSaisie turns into a study.
    connect(m_cmdOkEnr, &QPushButton::clicked, this, [this] { ValideSaisie(255); });
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { ValideSaisie(0); });
    for (int i : {1, 2, 3, 4, 5, 10})
        connect(m_cmdOk2[i], &QPushButton::clicked, this, [this, i] { ValideSaisie(i); });
    connect(m_cmdCan, &QPushButton::clicked, this, [this] {
        // Annule at -1 tells the caller that the entry was cancelled.
        m_etat.Annule = -1;
        done(QDialog::Rejected);
    });

    // Tab order as the user meets the fields: birth date, names, company, reference date, buttons, kinds.
    QList<QWidget*> ordre = {m_txtJour[0], m_txtMois[0], m_txtAnnee[0], m_txtNom};
    for (QLineEdit* p : m_txtPrenom)
        ordre << p;
    ordre << m_txtNomSociete << m_txtJour[1] << m_txtMois[1] << m_txtAnnee[1] << m_cmdOkEnr << m_cmdOk2[5]
          << m_cmdOk << m_cmdOk2[1] << m_cmdOk2[4] << m_cmdOk2[2] << m_cmdOk2[3] << m_cmdOk2[10] << m_cmdCan
          << m_chxSaisie[2] << m_chxSaisie[0] << m_chxSaisie[1];
    // Each neighbouring pair is linked, making one chain through the whole list.
    for (int i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
    // The first of that order has the focus when the window opens; left to Qt, the kinds (created
    // first) would take it.
    m_txtJour[0]->setFocus();
}

void NumSaisie::InitialiseSaisie(int16_t nouveau) {
    EtatAppli& e = m_etat;
    // Nonzero Remplissage makes changeType and changeJourMois return at once while boxes are set
    // by code.
    e.Remplissage = -1;
    // The entry works on a copy of the first or second chart, chosen by SecondIntervenant; the
    // slot itself changes only on acceptance.
    e.ThemeSaisie = e.SecondIntervenant ? e.ThemeSecond : e.ThemeCourant;
    FicheTheme& f = e.ThemeSaisie;
    // A new entry takes its kind from SaisieSimplifiee; a reload takes the chart's own Genre.
    if (nouveau)
        m_typeSaisie = e.SaisieSimplifiee ? GenreSimplifie : GenrePersonne;
    else
        m_typeSaisie = f.Genre;

    if (nouveau) {
        m_txtJour[0]->clear();
        m_txtMois[0]->clear();
        m_txtAnnee[0]->setText(QStringLiteral("19"));
        // A fresh form gets today's date as the forecast date.
        DateDuJour();
        m_txtNom->clear();
        m_txtNomSociete->clear();
        // m_revelee is reset too, so that a later kind switch does not bring back rows from the
        // previous entry.
        for (int k = 0; k < 6; ++k) {
            m_revelee[k] = false;
            m_libPrenom[k]->hide();
            m_libPrenom[k]->setEnabled(false);
            m_txtPrenom[k]->hide();
            m_txtPrenom[k]->clear();
        }
    } else {
        // Names are cleaned inside ThemeSaisie as well, not only in the boxes.
        for (auto& nom : f.Noms)
            nom = NomNettoye(nom);
        if (m_typeSaisie == GenreSociete) {
            m_txtNomSociete->setText(texte(f.Noms[0]));
        } else {
            m_txtNom->setText(texte(f.Noms[0]));
            // Noms[0] is the family or company name, and Noms[1] to Noms[6] fill first-name rows 0
            // to 5. changeNom and changePrenom do not check Remplissage, so loaded names of two or
            // more characters reveal rows as typing would.
            for (int k = 1; k <= 6; ++k)
                m_txtPrenom[k - 1]->setText(texte(f.Noms[k]));
        }
        m_txtJour[0]->setText(QString::number(f.JourNaiss));
        m_txtMois[0]->setText(QString::number(f.MoisNaiss));
        m_txtAnnee[0]->setText(QString::number(f.AnneeNaiss));
        m_txtJour[1]->setText(QString::number(f.JourRef));
        m_txtMois[1]->setText(QString::number(f.MoisRef));
        m_txtAnnee[1]->setText(QString::number(f.AnneeRef));
    }

    // The example command fills a sample person over whatever was loaded and forces the complete
    // kind.
    if (e.CodeCommande == CodeSaisieExemple) {
        m_txtJour[0]->setText(QStringLiteral("12"));
        m_txtMois[0]->setText(QStringLiteral("5"));
        m_txtAnnee[0]->setText(QStringLiteral("1960"));
        m_txtJour[1]->setText(QStringLiteral("1"));
        m_txtMois[1]->setText(QStringLiteral("1"));
        m_txtAnnee[1]->setText(QStringLiteral("1996"));
        m_txtNom->setText(QStringLiteral("de la Roche du Val de Mauvert"));
        m_txtPrenom[0]->setText(QStringLiteral("Anne Sophie"));
        afficheLigne(0);
        m_typeSaisie = GenrePersonne;
    }

    const bool s = e.SecondIntervenant != 0;
    const bool i = e.SaisieSimplifiee != 0;
    if (s) {
        setWindowTitle("2me " + m_titreBase + "  (Union ou Association)");
        // A second person is always entered as simplified. The button's overlay label is set again
        // because it, not the button, shows the caption.
        m_typeSaisie = GenreSimplifie;
        m_cmdOkEnr->setText(QStringLiteral("Ok, Enregistrer"));
        m_cmdOkEnr->findChild<QLabel*>(QStringLiteral("legendeOkEnr"))->setText(m_cmdOkEnr->text());
    }
    // Example: the complete entry of a first person shows the kinds, both date frames, buttons 1,
    // 2, 3, 5 and 10, and hides Ok and button 4. A second person shows only button 4, and a
    // simplified second person also hides the forecast frame.
    m_cadTypEtude->setVisible(!s && !i);
    m_cadDatePrev->setVisible(!(s && i));
    m_cmdOk->setVisible(i && !s);
    for (int b : {1, 2, 3, 5, 10})
        m_cmdOk2[b]->setVisible(!s && !i);
    m_cmdOk2[4]->setVisible(s);
    m_libSimplifie->setVisible(i);
    m_libSimplifie->setText(QStringLiteral("(Saisie simplifiée)"));

    static const int16_t etiquettes[3] = {GenrePersonne, GenreSociete, GenreSimplifie};
    int choisi = 0;
    for (int k = 0; k < 3; ++k) {
        // The kind code is kept on each option as a string; changeType reads it back.
        m_chxSaisie[k]->setProperty("tag", QString::number(etiquettes[k]));
        if (etiquettes[k] == m_typeSaisie) choisi = k;
    }
    // A simplified entry checks the third option whatever the chart's kind.
    if (i) choisi = 2;
    // Remplissage is cleared first, or changeType would return at once. The blocker stops toggled,
    // so the explicit call below runs the handler exactly once.
    e.Remplissage = 0;
    {
        const QSignalBlocker bloque(m_chxSaisie[choisi]);
        m_chxSaisie[choisi]->setChecked(true);
    }
    changeType(choisi); // exactly as a click on the option
}

void NumSaisie::DateDuJour() {
    const QDate d = QDate::currentDate();
    m_txtJour[1]->setText(d.toString(QStringLiteral("dd")));
    m_txtMois[1]->setText(d.toString(QStringLiteral("MM")));
    m_txtAnnee[1]->setText(d.toString(QStringLiteral("yyyy")));
}

void NumSaisie::changeType(int index) {
    if (m_etat.Remplissage) return;
    m_typeSaisie = static_cast<int16_t>(m_chxSaisie[index]->property("tag").toString().toInt());
    AppliqueType();
}

void NumSaisie::AppliqueType() {
    // For a company, the row update is skipped: the rows sit in the hidden name frame.
    const bool societe = m_typeSaisie == GenreSociete;
    m_cadNomSociete->setVisible(societe);
    m_cadNom->setVisible(!societe);
    if (societe) {
        m_cadDate->setTitle(QStringLiteral("Date de lancement ou de création :"));
        return;
    }
    m_cadDate->setTitle(QStringLiteral("Date de naissance :"));
    metAJourLignes();
}

// Rows 2 to 6 belong to the complete entry only; the rows typing revealed come back with it.
void NumSaisie::metAJourLignes() {
    for (int k = 0; k < 6; ++k) {
        // m_revelee survives kind switches: row 0 shows in every non-company kind, and rows 1 to 5
        // only for a complete person.
        const bool visible = m_revelee[k] && (k == 0 || m_typeSaisie == GenrePersonne);
        m_libPrenom[k]->setVisible(visible);
        m_libPrenom[k]->setEnabled(visible);
        m_txtPrenom[k]->setVisible(visible);
    }
}

void NumSaisie::afficheLigne(int k) {
    m_revelee[k] = true;
    m_libPrenom[k]->setVisible(true);
    m_libPrenom[k]->setEnabled(true);
    m_txtPrenom[k]->setVisible(true);
}

void NumSaisie::changeNom() {
    // Two non-blank characters in the family name reveal the first first-name row.
    if (m_txtNom->text().trimmed().size() >= 2 && m_typeSaisie != GenreSociete) afficheLigne(0);
}

void NumSaisie::changePrenom(int k) {
    // Row 5 has no row after it. Example: "Jo" typed in row 1 reveals row 2, but only in the
    // complete kind.
    if (k < 5 && m_typeSaisie == GenrePersonne && m_txtPrenom[k]->text().trimmed().size() >= 2)
        afficheLigne(k + 1);
}

void NumSaisie::changeJourMois(int k, bool jour) {
    if (m_etat.Remplissage) return;
    QLineEdit* e = jour ? m_txtJour[k] : m_txtMois[k];
    const QString t = e->text().trimmed();
    // setText fires textChanged again, and that nested call runs the focus step on the trimmed
    // text.
    if (t != e->text()) {
        e->setText(t); // the nested change finishes the work
        return;
    }
    // Two characters move the focus on: day "12" to the month, month "05" to the year. A single
    // "5" stays.
    if (t.size() == 2) (jour ? m_txtMois[k] : m_txtAnnee[k])->setFocus();
}

void NumSaisie::nettoieAnnee(int k) {
    const QString t = m_txtAnnee[k]->text().trimmed();
    if (t != m_txtAnnee[k]->text()) m_txtAnnee[k]->setText(t);
}

bool NumSaisie::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::FocusIn) {
        // The selection is deferred to the event loop, so that it happens after the box's own
        // focus handling instead of being undone by it.
        if (auto* e = qobject_cast<QLineEdit*>(objet)) QTimer::singleShot(0, e, &QLineEdit::selectAll);
    } else if (evenement->type() == QEvent::FocusOut) {
        for (int k = 0; k < 2; ++k)
            if (objet == m_txtAnnee[k]) nettoieAnnee(k);
    }
    return QDialog::eventFilter(objet, evenement);
}

bool NumSaisie::ValideSaisie(int bouton) {
    EtatAppli& e = m_etat;
    // Button codes map to EtudeCourante. 255 gives 1, or 5 for a second person. 5 gives 1, 1 to 4
    // give one more than the code, and 10 stays 10. The plain Ok (0) leaves the study unchanged.
    switch (bouton) {
    case 255:
        e.EtudeCourante = e.SecondIntervenant ? 5 : 1;
        break;
    case 5:
        e.EtudeCourante = 1;
        break;
    case 1:
        e.EtudeCourante = 2;
        break;
    case 2:
        e.EtudeCourante = 3;
        break;
    case 3:
        e.EtudeCourante = 4;
        break;
    case 4:
        e.EtudeCourante = 5;
        break;
    case 10:
        e.EtudeCourante = 10;
        break;
    default:
        break;
    }

    ChampsSaisie c;
    for (int k = 0; k < 2; ++k) {
        c.jour[k] = utf8(m_txtJour[k]);
        c.mois[k] = utf8(m_txtMois[k]);
        c.annee[k] = utf8(m_txtAnnee[k]);
    }
    c.typeSaisie = m_typeSaisie;
    c.nomSociete = utf8(m_txtNomSociete);
    c.nom = utf8(m_txtNom);
    for (int k = 0; k < 6; ++k) {
        c.prenoms[k] = utf8(m_txtPrenom[k]);
        // Validation is told which first-name rows are shown, since hidden rows may still hold
        // text.
        c.prenomVisible[k] = !m_txtPrenom[k]->isHidden();
    }
    c.nouvelleSaisie = e.NouvelleSaisie != 0;

    // On a refusal the message is shown and the focus goes to the named field. For a first name,
    // refus->prenom picks the row.
    if (const auto refus = num::ValideSaisie(c, e.ThemeSaisie)) {
        m_dialogues.message(refus->message, plat::BtnOk, refus->titre);
        QLineEdit* champ = nullptr;
        switch (refus->champ) {
        case Champ::Jour0:
            champ = m_txtJour[0];
            break;
        case Champ::Mois0:
            champ = m_txtMois[0];
            break;
        case Champ::Annee0:
            champ = m_txtAnnee[0];
            break;
        case Champ::Jour1:
            champ = m_txtJour[1];
            break;
        case Champ::Mois1:
            champ = m_txtMois[1];
            break;
        case Champ::Annee1:
            champ = m_txtAnnee[1];
            break;
        case Champ::NomSociete:
            champ = m_txtNomSociete;
            break;
        case Champ::Nom:
            champ = m_txtNom;
            break;
        case Champ::Prenom0:
            champ = m_txtPrenom[refus->prenom];
            break;
        }
        champ->setFocus();
        return false;
    }

    // Only the save button writes the chart file; dialogue and ok are outputs this window does not
    // use.
    if (bouton == 255) {
        int16_t dialogue = 0, ok = 0;
        EnregistreTheme(e, e.ThemeSaisie, dialogue, ok, m_dialogues);
    }
    // The second person's entry leaves the first chart's kind alone: the marks follow the first chart.
    const int16_t genre = e.SecondIntervenant ? e.ThemeCourant.Genre : e.ThemeSaisie.Genre;
    // With a callback the main window marks the kind. Without one, only the person and simplified
    // kinds are copied onto the first chart.
    if (m_cocheTypeCalcul) {
        m_cocheTypeCalcul(genre);
    } else if (genre == GenrePersonne || genre == GenreSimplifie) {
        e.ThemeCourant.Genre = genre;
    }
    // The accepted entry goes back into the slot it was taken from.
    if (e.SecondIntervenant)
        e.ThemeSecond = e.ThemeSaisie;
    else
        e.ThemeCourant = e.ThemeSaisie;
    done(QDialog::Accepted);
    return true;
}

// Esc is the cancel button; the title-bar close keeps Annule as the loading left it, so the callers go
// on with the chart they had.
void NumSaisie::reject() {
    if (m_parFermeture)
        QDialog::reject();
    else
        m_cmdCan->click();
}

void NumSaisie::closeEvent(QCloseEvent* evenement) {
    // QDialog::closeEvent calls reject, and the flag tells reject that the call came from the
    // title-bar close, not from Esc.
    m_parFermeture = true;
    QDialog::closeEvent(evenement);
    m_parFermeture = false;
}

} // namespace num
