/*
 * Finds the numerology program file and starts it with the launcher's arguments. trouverProgramme
 * looks beside the launcher, then in each absolute PATH entry. lancer then hands the path to
 * plat::Processus::lance, and any failure ends in a single message box through the dialogues.
 */
#include "Lanceur.h"

#include "platform/Processus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Both a regular file and the execute permission are needed, so a folder of that name is skipped.
bool executable(const QString& chemin) {
    const QFileInfo info(chemin);
    return info.isFile() && info.isExecutable();
}
} // namespace

Lanceur::Lanceur(plat::Dialogues& dialogues, QString dossierLanceur, QString chemins)
    : m_dialogues(dialogues), m_dossierLanceur(std::move(dossierLanceur)), m_chemins(std::move(chemins)) {}

QString Lanceur::trouverProgramme() const {
    const QString beside = QDir(m_dossierLanceur).filePath(QLatin1String(NomProgramme));
    // An empty launcher folder skips this check, since QDir of "" would name the current folder.
    if (!m_dossierLanceur.isEmpty() && executable(beside)) return QFileInfo(beside).absoluteFilePath();
    // Entries are tried in PATH order and the first hit wins; with "/usr/bin::bin" only /usr/bin
    // is tried.
    for (const QString& dossier : m_chemins.split(QLatin1Char(':'))) {
        // Empty and relative entries would mean the current folder, where anything could be waiting.
        if (dossier.isEmpty() || QDir::isRelativePath(dossier)) continue;
        const QString chemin = QDir(dossier).filePath(QLatin1String(NomProgramme));
        if (executable(chemin)) return chemin;
    }
    return {};
}

bool Lanceur::lancer(const QStringList& arguments) {
    std::vector<std::string> octets;
    // Each argument becomes its UTF-8 bytes.
    for (const QString& a : arguments)
        octets.push_back(a.toStdString());
    return lancer(octets);
}

bool Lanceur::lancer(const std::vector<std::string>& arguments) {
    const QString programme = trouverProgramme();
    QString erreur;
    if (programme.isEmpty()) {
        erreur = QStringLiteral("Impossible de lancer la numérologie : le programme %1 est introuvable.\n\n"
                                "Il doit se trouver dans le dossier du lanceur (%2).")
                     .arg(QLatin1String(NomProgramme), QDir::toNativeSeparators(m_dossierLanceur));
    } else if (!plat::Processus::lance(QFile::encodeName(programme).toStdString(), arguments)) {
        erreur =
            QStringLiteral("Impossible de lancer la numérologie : le programme %1 n'a pas pu être démarré.")
                .arg(QDir::toNativeSeparators(programme));
    } else {
        return true;
    }
    // Both failures end here with one critical message box.
    m_dialogues.message(erreur.toStdString(), plat::BtnOk | plat::IconeCritique, Titre);
    return false;
}
