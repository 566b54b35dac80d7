#pragma once

#include <string>
#include <vector>

namespace plat {

// The desktop's own association of a file type with a program (shared-mime-info package, desktop entry,
// icon and default application), written under the user's data and configuration folders so that a
// double click on such a file in a file manager starts the program with the file.
class AssociationBureau {
public:
    struct Description {
        std::string typeMime;      // "application/x-numerolar"
        std::string extension;     // ".num"
        std::string commentaire;   // description of the file type (French)
        std::string commentaireEn; // the same in English
        std::string nomBureau;     // id of the desktop entry and name of the icon
        std::string nomAppli;      // shown by the desktop
        std::string nomGenerique;  // what kind of program it is
        std::string motsCles;      // search words of the menus, each followed by ";"
        std::string categories = "Utility;";
        std::string classeFenetre;  // WM_CLASS of the program's windows, to match them with the entry
        std::string programme;      // full path of the program
        std::string iconeSvg;       // the icon's SVG text; no icon file when empty
        bool miseAJourBases = true; // run update-mime-database / update-desktop-database when present
    };

    // Writes what is missing or out of date; never waits for the desktop's tools. Returns true when every
    // file is in place. An existing choice of default application for the type is left as it is.
    // When the system already provides the association for this very program (an installed package),
    // nothing is written in the user's folders: copies this program wrote there earlier are removed, so
    // that none outlives the package.
    static bool installe(const Description& d);
    // What the program does at each start: nothing is written; when the system provides the association
    // for this program, the copies this program wrote earlier in the user's folders are removed.
    static void retireCopiesSiSysteme(const Description& d);

    // True when a system data folder ($XDG_DATA_DIRS) holds the type and a desktop entry that starts
    // d.programme.
    static bool fourniParSysteme(const Description& d);

    // The parts, exposed for tests.
    static std::string paquetMime(const Description& d);
    static std::string entreeBureau(const Description& d);
    // A path quoted for the Exec key of a desktop entry.
    static std::string citeExec(const std::string& chemin);
    // mimeapps.list with the type's default set when it had none.
    static std::string avecDefaut(const std::string& mimeapps, const std::string& typeMime,
                                  const std::string& entree);

    static std::string dossierDonnees(); // $XDG_DATA_HOME or ~/.local/share, with "/"
    static std::string dossierConfig();  // $XDG_CONFIG_HOME or ~/.config, with "/"
    // $XDG_DATA_DIRS (/usr/local/share and /usr/share when unset), each with "/".
    static std::vector<std::string> dossiersSysteme();
};

} // namespace plat
