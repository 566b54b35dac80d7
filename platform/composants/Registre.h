#pragma once

#include "LectureFichier.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace comp {

// The registry store: keys in a tree, each with named string values, kept in one text file per user.
// Qt-free so that component libraries can use it; the platform layer's handle-based store
// (plat::Registre) is a thin layer over this one.
//
// File: $XDG_CONFIG_HOME/numerologie/registre.ini ($HOME/.config/... when XDG_CONFIG_HOME is unset, the
// home folder of the password database when HOME is unset too). The folder is made mode 0700 and used
// only while it is the user's alone; otherwise the store is kept in memory and standard error says so.
// Format (UTF-8, any line end accepted, written with LF):
//   ; comment                        lines starting with ';' or '#' are ignored, as are blank lines
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.num]
//   @=NumeroLAR                      "@" is the key's default (unnamed) value
//   Content Type=application/x-num   name=value; the first unescaped '=' ends the name
// A section is one key, written with its full path from the root, parts separated by '\'. A key with
// no values is a section with no lines. In names and values '\' is written "\\", CR "\r", LF "\n"; in
// names '=' is written "\=", and a name that starts with '@', '[', ';' or '#' has that character
// escaped with '\'. Key paths and value names compare without regard to ASCII case, as on the desktop
// platform this store stands in for; "HKEY_CLASSES_ROOT\X" is "HKEY_LOCAL_MACHINE\SOFTWARE\Classes\X".
// Only keys under HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER are stored: other sections are skipped.
//
// Every operation reads the file, and a change rewrites it whole through a temporary file and a
// rename, under an advisory lock (flock on "<file>.lock"), so two programs never leave it half written. Lines
// that cannot be understood are skipped.
class Registre {
public:
    // An empty file name keeps the store in memory, for this object's life.
    explicit Registre(std::string fichier);
    // "" when the user has no home folder, or when the store's folder is not the user's alone.
    static std::string fichierUtilisateur();

    const std::string& fichier() const { return m_fichier; }

    bool cleExiste(std::string_view cle) const;
    bool creerCle(std::string_view cle);
    // Removes the key with all its sub-keys and values. A missing key is no error.
    bool supprimerCle(std::string_view cle);

    // nom "" is the default value.
    std::optional<std::string> lireValeur(std::string_view cle, std::string_view nom) const;
    bool ecrireValeur(std::string_view cle, std::string_view nom, std::string_view valeur);
    bool supprimerValeur(std::string_view cle, std::string_view nom);

    // The names of the direct sub-keys of cle.
    std::vector<std::string> sousCles(std::string_view cle) const;

    // The key path as stored: each leading part that exists takes the case it was created with, the
    // rest keeps the case given. Normalised like the other calls.
    std::string casseEnregistree(std::string_view cle) const;

    // "HKEY_CLASSES_ROOT\A\\B\" becomes "HKEY_LOCAL_MACHINE\SOFTWARE\Classes\A\B".
    static std::string normaliser(std::string_view cle);

    struct Section {
        std::string cle;
        std::vector<std::pair<std::string, std::string>> valeurs;
    };

    // The whole store as read, in file order: every key with its values.
    std::vector<Section> contenu() const { return charger(); }

private:
    std::vector<Section> charger(Lecture* lecture = nullptr) const;
    bool enregistrer(const std::vector<Section>& sections) const;
    template <class F> bool modifier(F&& changement);

    std::string m_fichier;
    mutable std::vector<Section> m_memoire; // the store itself when there is no file
};

} // namespace comp
