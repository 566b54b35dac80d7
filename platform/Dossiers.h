#pragma once

#include <string>
#include <vector>

namespace plat {

// Folders and files as the programs of the suite see them. Folders are returned with a trailing "/".
class Dossiers {
public:
    // Folder of the running executable.
    static std::string dossierProgramme();
    // The equivalents of the Windows and system folders: the system's configuration and program folders.
    static std::string dossierWindows();
    static std::string dossierSysteme();
    // $TMPDIR or /tmp.
    static std::string dossierTemp();

    // Adds the trailing "/" when missing ("" stays "").
    static std::string avecBarre(const std::string& dossier);

    static bool existe(const std::string& chemin); // a file (not a folder)
    static bool dossierExiste(const std::string& chemin);
    // Copies a file; an existing destination is replaced only when remplace is true.
    static bool copie(const std::string& source, const std::string& destination, bool remplace);
    // Plain files of dossier whose name matches motif ("*.num", "?"), case-insensitively as the
    // desktop's file names were, sorted by name.
    static std::vector<std::string> liste(const std::string& dossier, const std::string& motif);
};

} // namespace plat
