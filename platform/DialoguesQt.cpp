/*
 * Implements the Dialogues questions with Qt widgets, each parented to the given widget or else
 * the active window. message turns the numeric style into a Qt icon, buttons and default, then
 * maps the pressed button back to a Reponse. The file dialogs turn the "|"-separated filter into
 * Qt name filters. The print dialog uses the caller's printer or one kept by this object.
 * ouvreDocument asks xdg-mime before handing the file to the desktop.
 */
#include "DialoguesQt.h"
#include "TraductionQt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

namespace plat {
namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

DialoguesQt::DialoguesQt(std::string titreAppli, QWidget* parent)
    : m_titreAppli(std::move(titreAppli)), m_parent(parent) {}

DialoguesQt::~DialoguesQt() = default;

QWidget* DialoguesQt::parent() const {
    if (m_parent) return m_parent;
    // With no parent and no active window, the dialog is top-level.
    return QApplication::activeWindow();
}

QPrinter& DialoguesQt::imprimanteCourante() {
    // Made on first use and kept, so settings chosen in one print dialog are offered again in the
    // next.
    if (!m_imprimante) m_imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_imprimante;
}

int DialoguesQt::message(const std::string& texte, int style, const std::string& titre) {
    QMessageBox box(parent());
    box.setWindowTitle(q(titre.empty() ? m_titreAppli : titre));
    box.setText(q(texte));
    // Bits 0x70 hold the icon and bits 0x7 the buttons: style 49 is 48 + 1, a warning icon with OK
    // and Cancel.
    switch (style & 0x70) {
    case IconeCritique:
        box.setIcon(QMessageBox::Critical);
        break;
    case IconeQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case IconeExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case IconeInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    std::vector<std::pair<QMessageBox::StandardButton, int>> boutons;
    switch (style & 0x7) {
    case BtnOkAnnuler:
        boutons = {{QMessageBox::Ok, RepOk}, {QMessageBox::Cancel, RepAnnuler}};
        break;
    case BtnAbandonRecommencerIgnorer:
        boutons = {{QMessageBox::Abort, RepAbandon},
                   {QMessageBox::Retry, RepRecommencer},
                   {QMessageBox::Ignore, RepIgnorer}};
        break;
    case BtnOuiNonAnnuler:
        boutons = {{QMessageBox::Yes, RepOui}, {QMessageBox::No, RepNon}, {QMessageBox::Cancel, RepAnnuler}};
        break;
    case BtnOuiNon:
        boutons = {{QMessageBox::Yes, RepOui}, {QMessageBox::No, RepNon}};
        break;
    case BtnRecommencerAnnuler:
        boutons = {{QMessageBox::Retry, RepRecommencer}, {QMessageBox::Cancel, RepAnnuler}};
        break;
    // Codes 6 and 7 fall back to OK alone.
    default:
        boutons = {{QMessageBox::Ok, RepOk}};
        break;
    }
    QMessageBox::StandardButtons ensemble;
    for (const auto& b : boutons)
        ensemble |= b.first;
    box.setStandardButtons(ensemble);
    // DefautBouton3 wins over DefautBouton2. An index past the box's buttons, such as 256 with
    // BtnOk, leaves Qt's own default.
    size_t defaut = 0;
    if (style & DefautBouton3) {
        defaut = 2;
    } else if (style & DefautBouton2) {
        defaut = 1;
    }
    if (defaut < boutons.size()) box.setDefaultButton(boutons[defaut].first);
    // exec returns the StandardButton value of the pressed button.
    const auto choisi = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& b : boutons) {
        if (b.first == choisi) return b.second;
    }
    // Closed without a button: the cancelling answer the box offers, else its only one.
    for (const auto& b : boutons) {
        if (b.second == RepAnnuler) return RepAnnuler;
    }
    // For BtnOuiNon, which has no Cancel, this is RepNon; for BtnOk it is RepOk.
    return boutons.back().second;
}

bool DialoguesQt::saisie(const std::string& invite, const std::string& titre, const std::string& defaut,
                         std::string& reponse) {
    bool ok = false;
    const QString r = QInputDialog::getText(parent(), q(titre.empty() ? m_titreAppli : titre), q(invite),
                                            QLineEdit::Normal, q(defaut), &ok);
    // reponse is cleared on cancel, so no earlier content stays.
    reponse = ok ? r.toStdString() : std::string();
    return ok;
}

QStringList DialoguesQt::filtresQt(const std::string& filtre) {
    QStringList r;
    const QStringList parts = q(filtre).split(QLatin1Char('|'));
    // Pieces go in label/pattern pairs, and a trailing unpaired piece is dropped.
    // "Textes|*.txt;*.doc" gives "Textes (*.txt *.doc)", while a label already holding "(" is kept
    // as it is.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString libelle = parts[i].trimmed();
        const QString motifs = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!libelle.contains(QLatin1Char('('))) libelle += QStringLiteral(" (") + motifs + QLatin1Char(')');
        r << libelle;
    }
    // A filter with no "|" is used whole as a single Qt filter, such as "*.num".
    if (r.isEmpty() && !filtre.empty()) r << q(filtre);
    return r;
}

bool DialoguesQt::dialogueFichier(const DemandeFichier& demande, bool enregistrer, std::string& chemin) {
    QFileDialog dlg(parent(), q(demande.titre));
    dlg.setProxyModel(TraductionQt::vueFichiersFrancaise(&dlg));
    dlg.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt asks before replacing a file only when the caller sets DemandeRemplacement.
    if (enregistrer && !(demande.drapeaux & DemandeRemplacement))
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filtres = filtresQt(demande.filtre);
    if (!filtres.isEmpty()) {
        dlg.setNameFilters(filtres);
        // indexFiltre counts from 1; 0 or a value past the list keeps Qt's first filter.
        if (demande.indexFiltre >= 1 && demande.indexFiltre <= filtres.size())
            dlg.selectNameFilter(filtres[demande.indexFiltre - 1]);
    }
    if (!demande.dossier.empty()) dlg.setDirectory(q(demande.dossier));
    if (!demande.fichier.empty()) dlg.selectFile(q(demande.fichier));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    chemin = dlg.selectedFiles().front().toStdString();
    return true;
}

bool DialoguesQt::ouvrirFichier(const DemandeFichier& demande, std::string& chemin) {
    return dialogueFichier(demande, false, chemin);
}

bool DialoguesQt::enregistrerFichier(const DemandeFichier& demande, std::string& chemin) {
    return dialogueFichier(demande, true, chemin);
}

bool DialoguesQt::choisirDossier(const std::string& titre, const std::string& depart, std::string& dossier) {
    QFileDialog dlg(parent(), q(titre), q(depart));
    dlg.setProxyModel(TraductionQt::vueFichiersFrancaise(&dlg));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    dossier = dlg.selectedFiles().front().toStdString();
    if (dossier.empty()) return false;
    // A trailing "/" is ensured so callers can append a file name directly.
    if (dossier.back() != '/') dossier += '/';
    return true;
}

bool DialoguesQt::imprimante(const DemandeImprimante& demande, bool& selectionSeule) {
    // A caller's printer receives this dialog's settings; otherwise the kept printer does. The
    // selection choice is offered when either the field or the flag asks for it.
    QPrintDialog dlg(demande.imprimante ? demande.imprimante : &imprimanteCourante(), parent());
    dlg.setOption(QAbstractPrintDialog::PrintSelection,
                  demande.selectionPossible || (demande.drapeaux & ImprimeSelection));
    if (dlg.exec() != QDialog::Accepted) return false;
    // selectionSeule is written only on acceptance.
    selectionSeule = dlg.printRange() == QAbstractPrintDialog::Selection;
    return true;
}

bool DialoguesQt::ouvreDocument(const std::string& chemin) {
    // The desktop opener starts whatever it finds, even nothing useful: ask first whether the user's
    // desktop has an application for this type.
    const QString type = QMimeDatabase().mimeTypeForFile(q(chemin)).name();
    QProcess requete;
    requete.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    // A missing xdg-mime, a run over 5000 ms, a crash, a non-zero exit or an empty answer all mean
    // no handler, and the caller then uses its own program.
    if (!requete.waitForFinished(5000) || requete.exitStatus() != QProcess::NormalExit ||
        requete.exitCode() != 0 || requete.readAllStandardOutput().trimmed().isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(q(chemin)));
}

} // namespace plat
