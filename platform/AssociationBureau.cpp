/*
 * Registers a file type with the user's desktop. It writes a shared-mime-info package, a desktop
 * entry, an optional SVG icon and a default line in mimeapps.list under the XDG user folders. Each
 * file is rewritten only when its content differs, and the update tools run detached only for the
 * parts that changed. When the system folders already hold the entry and package for the same
 * program, installe writes nothing; instead, user copies identical to what this code generates are
 * removed.
 */
#include "AssociationBureau.h"

#include "platform/composants/EcritureFichier.h"
#include "platform/composants/LectureFichier.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

// Escapes the four characters that matter in element text and double-quoted attributes; "a<b"
// gives "a&lt;b".
std::string xmlTexte(const std::string& s) {
    std::string r;
    for (const char c : s) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            r += c;
        }
    }
    return r;
}

// Desktop entry values may not hold line ends.
std::string uneLigne(std::string s) {
    for (char& c : s) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return s;
}

bool lit(const std::string& chemin, std::string& contenu) {
    // True only when the read reports Lue; callers treat every other outcome as no file.
    return comp::LitFichierRegulier(chemin, contenu, 1 << 20) == comp::Lecture::Lue;
}

// Writes the file when its content differs; tells whether it changed. Written aside, then renamed.
bool ecritSiDifferent(const std::string& chemin, const std::string& contenu, bool& change) {
    change = false;
    std::string actuel;
    // An identical file is left untouched and reported unchanged, so no database update is started
    // for it.
    if (lit(chemin, actuel) && actuel == contenu) return true;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(chemin).parent_path(), ec);
    std::string erreur;
    change = comp::RemplaceFichier(chemin, contenu, erreur);
    return change;
}

std::string xdg(const char* variable, const char* sousHome) {
    // Only an absolute value is used. Unset, empty or relative values fall back to the home
    // folder: home /home/u gives "/home/u/.local/share/".
    if (const char* x = std::getenv(variable); x && *x == '/') return std::string(x) + "/";
    // Never a folder shared between users: without a home there is no association.
    const std::string h = comp::DossierPersonnel();
    return h.empty() ? std::string() : h + "/" + sousHome + "/";
}

void lanceSiPresent(const char* outil, const std::string& dossier) {
    const QString chemin = QStandardPaths::findExecutable(QString::fromLatin1(outil));
    if (chemin.isEmpty()) return;
    // Detached, so installe never waits; a tool not found on the PATH is simply not run.
    QProcess::startDetached(chemin, {QString::fromStdString(dossier)});
}

} // namespace

std::string AssociationBureau::dossierDonnees() {
    return xdg("XDG_DATA_HOME", ".local/share");
}

std::string AssociationBureau::dossierConfig() {
    return xdg("XDG_CONFIG_HOME", ".config");
}

std::string AssociationBureau::citeExec(const std::string& chemin) {
    // Quoted word rules of desktop entries, then the general string escapes (backslash, percent).
    std::string r = "\"";
    // A backslash becomes four, since the quoting rule doubles it and the string escapes double it
    // again. "%" becomes "%%" so it is not read as a field code like %f.
    for (const char c : chemin) {
        if (c == '"' || c == '`' || c == '$') {
            r += '\\';
            r += c;
        } else if (c == '\\') {
            r += "\\\\\\\\";
        } else if (c == '%') {
            r += "%%";
        } else if (c == '\n' || c == '\r') {
            r += ' ';
        } else {
            r += c;
        }
    }
    return r + "\"";
}

std::string AssociationBureau::paquetMime(const Description& d) {
    std::string glob = "*" + d.extension;
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      << "  <mime-type type=\"" << xmlTexte(d.typeMime) << "\">\n"
      << "    <comment>" << xmlTexte(d.commentaireEn.empty() ? d.commentaire : d.commentaireEn)
      << "</comment>\n"
      << "    <comment xml:lang=\"fr\">" << xmlTexte(d.commentaire) << "</comment>\n";
    // The icon element is written only with an SVG, so the type never names an icon that was not
    // installed.
    if (!d.iconeSvg.empty()) x << "    <icon name=\"" << xmlTexte(d.nomBureau) << "\"/>\n";
    x << "    <glob pattern=\"" << xmlTexte(glob) << "\"/>\n"
      << "  </mime-type>\n"
      << "</mime-info>\n";
    return x.str();
}

std::string AssociationBureau::entreeBureau(const Description& d) {
    std::ostringstream e;
    e << "[Desktop Entry]\n"
      << "Type=Application\n"
      << "Name=" << uneLigne(d.nomAppli) << "\n";
    if (!d.nomGenerique.empty()) e << "GenericName=" << uneLigne(d.nomGenerique) << "\n";
    e << "Comment=" << uneLigne(d.commentaire) << "\n"
      << "Exec=" << citeExec(d.programme) << " %f\n";
    if (!d.iconeSvg.empty()) e << "Icon=" << uneLigne(d.nomBureau) << "\n";
    e << "MimeType=" << uneLigne(d.typeMime) << ";\n";
    if (!d.motsCles.empty()) e << "Keywords=" << uneLigne(d.motsCles) << "\n";
    if (!d.classeFenetre.empty()) e << "StartupWMClass=" << uneLigne(d.classeFenetre) << "\n";
    e << "Terminal=false\n"
      << "Categories=" << uneLigne(d.categories) << "\n";
    return e.str();
}

std::string AssociationBureau::avecDefaut(const std::string& mimeapps, const std::string& typeMime,
                                          const std::string& entree) {
    std::istringstream in(mimeapps);
    std::string ligne;
    std::string section;
    std::string r;
    bool insere = false;
    std::vector<std::string> lignes;
    while (std::getline(in, ligne))
        lignes.push_back(ligne);
    for (const auto& l : lignes) {
        // A header without "]" makes find return npos, and npos + 1 is 0, so the section becomes
        // empty.
        if (!l.empty() && l[0] == '[') section = l.substr(0, l.find(']') + 1);
        // An existing default for the type anywhere in that section returns the input unchanged,
        // byte for byte.
        if (section == "[Default Applications]" && l.rfind(typeMime + "=", 0) == 0) return mimeapps;
    }
    const std::string nouvelle = typeMime + "=" + entree + ";";
    for (const auto& l : lignes) {
        // Every line is written back with "\n", so a file lacking a final line end gains one.
        r += l + "\n";
        // The new line goes right after the first header starting with "[Default Applications]",
        // ahead of its other entries.
        if (!insere && l.rfind("[Default Applications]", 0) == 0) {
            r += nouvelle + "\n";
            insere = true;
        }
    }
    if (!insere) {
        // A blank line separates the new section: "[Added Associations]\n" with type T and entry E
        // becomes "[Added Associations]\n\n[Default Applications]\nT=E;\n".
        if (!r.empty() && r != "\n") r += "\n";
        r += "[Default Applications]\n" + nouvelle + "\n";
    }
    return r;
}

std::vector<std::string> AssociationBureau::dossiersSysteme() {
    std::vector<std::string> r;
    const char* x = std::getenv("XDG_DATA_DIRS");
    // "/opt/x::rel:/usr/share/" gives "/opt/x/" and "/usr/share/", because empty and relative
    // entries are dropped.
    std::istringstream liste(x && *x ? x : "/usr/local/share:/usr/share");
    std::string d;
    while (std::getline(liste, d, ':'))
        if (!d.empty() && d[0] == '/') r.push_back(d.back() == '/' ? d : d + "/");
    return r;
}

bool AssociationBureau::fourniParSysteme(const Description& d) {
    // The "\n" put before the entry lets its first line match too. The trailing space requires the
    // path quoted exactly as citeExec writes it, then a space.
    const std::string exec = "\nExec=" + citeExec(d.programme) + " ";
    for (const std::string& dossier : dossiersSysteme()) {
        std::string entree, type;
        // Both files must sit in the same system folder. The package only has to be readable; its
        // content is not compared.
        if (lit(dossier + "applications/" + d.nomBureau + ".desktop", entree) &&
            ("\n" + entree).find(exec) != std::string::npos &&
            lit(dossier + "mime/packages/" + d.nomBureau + ".xml", type))
            return true;
    }
    return false;
}

void AssociationBureau::retireCopiesSiSysteme(const Description& d) {
    const std::string donnees = dossierDonnees();
    if (donnees.empty() || !fourniParSysteme(d)) return;
    // Only our own copies go: a file the user changed stays.
    const std::pair<std::string, std::string> copies[] = {
        {donnees + "mime/packages/" + d.nomBureau + ".xml", paquetMime(d)},
        {donnees + "applications/" + d.nomBureau + ".desktop", entreeBureau(d)},
        {donnees + "icons/hicolor/scalable/apps/" + d.nomBureau + ".svg", d.iconeSvg},
    };
    for (const auto& [chemin, contenu] : copies) {
        std::string actuel;
        std::error_code ec;
        // An empty contenu (no SVG) removes nothing, and removal errors are ignored through ec.
        if (!contenu.empty() && lit(chemin, actuel) && actuel == contenu) std::filesystem::remove(chemin, ec);
    }
}

bool AssociationBureau::installe(const Description& d) {
    const std::string donnees = dossierDonnees();
    if (donnees.empty() || dossierConfig().empty()) return false;
    if (fourniParSysteme(d)) {
        retireCopiesSiSysteme(d);
        return true;
    }
    // tout collects each result with &=, so every file is still attempted after one fails.
    bool tout = true;
    bool mimeChange = false;
    bool bureauChange = false;
    // change is shared by the icon and mimeapps.list, and neither starts a tool.
    bool change = false;
    tout &= ecritSiDifferent(donnees + "mime/packages/" + d.nomBureau + ".xml", paquetMime(d), mimeChange);
    tout &=
        ecritSiDifferent(donnees + "applications/" + d.nomBureau + ".desktop", entreeBureau(d), bureauChange);
    if (!d.iconeSvg.empty()) {
        tout &= ecritSiDifferent(donnees + "icons/hicolor/scalable/apps/" + d.nomBureau + ".svg", d.iconeSvg,
                                 change);
    }
    const std::string liste = dossierConfig() + "mimeapps.list";
    std::string actuel;
    // A missing or unreadable list leaves actuel empty, so the result holds only the new section.
    lit(liste, actuel);
    const std::string voulu = avecDefaut(actuel, d.typeMime, d.nomBureau + ".desktop");
    if (voulu != actuel) tout &= ecritSiDifferent(liste, voulu, change);
    if (d.miseAJourBases) {
        // Also run when mime.cache is missing, so a first install builds the cache even if the
        // package was already up to date.
        if (mimeChange || !std::filesystem::exists(donnees + "mime/mime.cache"))
            lanceSiPresent("update-mime-database", donnees + "mime");
        if (bureauChange) lanceSiPresent("update-desktop-database", donnees + "applications");
    }
    return tout;
}

} // namespace plat
