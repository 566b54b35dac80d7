/*
 * Discovers at start-up the folders and word processors the program uses, asking each question
 * through a SourcesSysteme whose functions may be empty; an empty function gives "" through appel,
 * or its step is skipped. SourcesPosix answers from the running POSIX system, with
 * ChercheProgramme walking a colon-separated search path. DossiersSysteme fills the folder fields
 * of EtatAppli, then ChoisitDossierDonnees decides where the program's own files and the charts
 * go, and PrepareDossierThemes makes that charts folder later.
 */
#include "files/DossiersSysteme.h"

#include "files/Chemins.h"
#include "files/EtatAppli.h"
#include "platform/composants/LectureFichier.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace num {
namespace {

const char* const AppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// A path counts only when FichierExiste accepts it and the system also grants execute permission
// to this process.
bool executable(const std::string& chemin) {
    return FichierExiste(chemin) && ::access(chemin.c_str(), X_OK) == 0;
}

std::string appel(const std::function<std::string()>& f) {
    return f ? f() : std::string();
}

} // namespace

// A name holding a slash is tested as given; any other is tried in each folder of path in order,
// and the first executable hit wins. For "ted" and "/usr/bin::bin:/bin", only /usr/bin/ted then
// /bin/ted are tried: empty and relative entries are skipped.
std::string ChercheProgramme(const std::vector<std::string>& noms, const std::string& path) {
    for (const std::string& nom : noms) {
        if (nom.empty()) continue;
        if (nom.find('/') != std::string::npos) {
            if (executable(nom)) return nom;
            continue;
        }
        size_t debut = 0;
        // The <= lets a trailing colon end the scan on an empty entry; after the last entry debut
        // is one past the end, which stops the loop.
        while (debut <= path.size()) {
            size_t fin = path.find(':', debut);
            if (fin == std::string::npos) fin = path.size();
            const std::string dossier = path.substr(debut, fin - debut);
            if (!dossier.empty() && dossier[0] == '/') {
                const std::string chemin = AvecBarre(dossier) + nom;
                if (executable(chemin)) return chemin;
            }
            debut = fin + 1;
        }
    }
    return {};
}

SourcesSysteme SourcesPosix() {
    SourcesSysteme s;
    s.dossierProgramme = [] {
        char buf[PATH_MAX + 1];
        // readlink adds no terminating zero, so the length n builds the string; the kept prefix
        // ends at the final slash, giving the folder.
        const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
        if (n <= 0) return std::string();
        std::string chemin(buf, static_cast<size_t>(n));
        return chemin.substr(0, chemin.rfind('/') + 1);
    };
    s.dossierWindows = [] { return std::string("/etc"); };
    s.dossierSysteme = [] { return std::string("/usr/bin"); };
    s.dossierTemp = [] {
        const char* t = std::getenv("TMPDIR");
        return AvecBarre(t && *t ? std::string(t) : std::string("/tmp"));
    };
    s.valeurRegistre = [](const std::string&) { return std::string(); };
    s.chercheProgramme = [](const std::vector<std::string>& noms) {
        const char* p = std::getenv("PATH");
        return ChercheProgramme(noms, p ? p : "/usr/local/bin:/usr/bin:/bin");
    };
    s.inscriptible = [](const std::string& dossier) { return ::access(dossier.c_str(), W_OK) == 0; };
    s.dossierDonnees = [] {
        const char* x = std::getenv("XDG_DATA_HOME");
        // Only an absolute XDG_DATA_HOME is used; otherwise the home folder, and no data folder at
        // all when that is unknown.
        if (x && *x == '/') return AvecBarre(x) + "numerologie/";
        const std::string h = comp::DossierPersonnel();
        return h.empty() ? std::string() : AvecBarre(h) + ".local/share/numerologie/";
    };
    s.dossierDocuments = [] {
        const char* h = std::getenv("HOME");
        return h && *h == '/' ? AvecBarre(h) + "Documents/" : std::string();
    };
    return s;
}

void DossiersSysteme(EtatAppli& etat, const SourcesSysteme& sources) {
    etat.DossierWindows = AvecBarre(appel(sources.dossierWindows));
    etat.DossierSysteme = AvecBarre(appel(sources.dossierSysteme));
    // DossierAppli must be set here, before ChoisitDossierDonnees, which tests whether that folder
    // can be written.
    etat.DossierAppli = AvecBarre(appel(sources.dossierProgramme));
    etat.DossierTemp = appel(sources.dossierTemp);
    ChoisitDossierDonnees(etat, sources);

    auto registre = [&sources](const std::string& programme) {
        std::string v =
            sources.valeurRegistre ? sources.valeurRegistre(std::string(AppPaths) + programme) : "";
        return FichierExiste(v) ? v : std::string();
    };
    auto cherche = [&sources](const std::vector<std::string>& noms) {
        return sources.chercheProgramme ? sources.chercheProgramme(noms) : std::string();
    };
    etat.ProgWordPad = registre("WORDPAD.EXE");
    // SourcesPosix answers every registry query with "", so there the search along PATH decides.
    if (etat.ProgWordPad.empty()) etat.ProgWordPad = cherche({"abiword", "ted", "xdg-open"});
    etat.ProgWord = registre("WinWord.exe");
    if (etat.ProgWord.empty()) etat.ProgWord = cherche({"lowriter", "libreoffice"});
}

void ChoisitDossierDonnees(EtatAppli& etat, const SourcesSysteme& sources) {
    etat.DossierDonnees.clear();
    etat.DossierThemes.clear();
    // Both fields stay empty when the program folder is unknown or can be written, or when no
    // writability test is given; DossierEcriture and DossierThemesDefaut then fall back to
    // DossierAppli.
    if (etat.DossierAppli.empty() || !sources.inscriptible || sources.inscriptible(etat.DossierAppli)) return;
    const std::string documents = AvecBarre(appel(sources.dossierDocuments));
    const std::string dossier = AvecBarre(appel(sources.dossierDonnees));
    if (dossier.empty()) return;
    // Our own folder: the user's alone, or not used at all.
    if (!comp::PrepareDossierPrive(dossier)) return;
    etat.DossierDonnees = dossier;
    // Without a documents folder, the charts share the data folder.
    etat.DossierThemes = documents.empty() ? dossier : documents + NomDossierThemes + "/";
}

void PrepareDossierThemes(const EtatAppli& etat) {
    if (etat.DossierThemes.empty() || DossierExiste(etat.DossierThemes)) return;
    std::error_code ec;
    // The folder was just found missing, so false here means it could not be made (reason in ec);
    // nothing more is then done.
    if (!std::filesystem::create_directories(etat.DossierThemes, ec)) return;
    // Clients' charts: the user's alone, as every folder the suite makes for itself.
    std::filesystem::permissions(etat.DossierThemes, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    // Something to open the first time, and to save again where it can be written.
    std::string exemple, erreur;
    if (comp::LitFichierRegulier(etat.DossierAppli + "Exemple.num", exemple, 1 << 16) == comp::Lecture::Lue)
        RemplaceFichier(etat.DossierThemes + "Exemple.num", exemple, erreur);
}

} // namespace num
