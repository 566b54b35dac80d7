/*
 * Answers folder and file questions through std::filesystem with error codes, so failures come
 * back as false or a fallback path instead of exceptions. Folder results pass through avecBarre to
 * end in "/".
 */
#include "Dossiers.h"

#include "platform/composants/EcritureFichier.h"
#include "platform/composants/LectureFichier.h"

#include <QDir>
#include <filesystem>
#include <unistd.h>

namespace plat {

std::string Dossiers::dossierProgramme() {
    std::error_code ec;
    // The executable's path is read from /proc/self/exe; when that link cannot be read the current
    // folder is used instead.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return avecBarre(std::filesystem::current_path(ec).string());
    return avecBarre(exe.parent_path().string());
}

std::string Dossiers::dossierWindows() {
    return "/etc/";
}

std::string Dossiers::dossierSysteme() {
    return "/usr/bin/";
}

std::string Dossiers::dossierTemp() {
    std::error_code ec;
    const auto t = std::filesystem::temp_directory_path(ec);
    return avecBarre(ec ? std::string("/tmp") : t.string());
}

std::string Dossiers::avecBarre(const std::string& dossier) {
    if (dossier.empty() || dossier.back() == '/') return dossier;
    return dossier + "/";
}

bool Dossiers::existe(const std::string& chemin) {
    std::error_code ec;
    return !chemin.empty() && std::filesystem::is_regular_file(chemin, ec);
}

bool Dossiers::dossierExiste(const std::string& chemin) {
    std::error_code ec;
    return !chemin.empty() && std::filesystem::is_directory(chemin, ec);
}

bool Dossiers::copie(const std::string& source, const std::string& destination, bool remplace) {
    std::error_code ec;
    if (!existe(source)) return false;
    // A source and destination naming the same file count as copied at once, before the remplace
    // check, so copying a file onto itself returns true without reading or writing it.
    if (std::filesystem::equivalent(source, destination, ec)) return true;
    if (!remplace && std::filesystem::exists(destination, ec)) return false;
    std::string contenu, erreur;
    // The whole file is read into memory and written through RemplaceFichier; any read result
    // other than Lue fails the copy.
    return comp::LitFichierRegulier(source, contenu) == comp::Lecture::Lue &&
           comp::RemplaceFichier(destination, contenu, erreur);
}

std::vector<std::string> Dossiers::liste(const std::string& dossier, const std::string& motif) {
    // An empty folder name lists the current folder; the Hidden flag lets dot files match the
    // pattern too.
    QDir d(QString::fromStdString(dossier.empty() ? std::string(".") : dossier));
    const QStringList noms = d.entryList(QStringList{QString::fromStdString(motif)},
                                         QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    std::vector<std::string> r;
    r.reserve(static_cast<size_t>(noms.size()));
    for (const QString& n : noms)
        r.push_back(n.toStdString());
    return r;
}

} // namespace plat
