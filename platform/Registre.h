#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace plat {

// A small hierarchical store of string values, the suite's stand-in for the system registry.
//
// It lives in one text file (UTF-8, LF), by default $XDG_CONFIG_HOME/numerologie/registre.ini
// ($HOME/.config when XDG_CONFIG_HOME is unset). Format, also read by the component layer:
//
//   # comment (also ";")
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.num]
//   @=NumeroLAR
//   Nom=valeur
//
// - A "[...]" line names a key by its full path from a root ("HKEY_LOCAL_MACHINE" or
//   "HKEY_CURRENT_USER"), parts separated by "\". A key exists when its line exists, even without
//   values; every key above it exists too. Paths compare case-insensitively (ASCII), and keep the case
//   they were created with.
// - Below it, "nom=valeur" lines; "@" is the key's default value (the empty name). In names, "\", "="
//   and a leading "@", "[", ";" or "#" are escaped with a backslash; in values "\" is "\\", CR is "\r" and LF
//   is "\n".
// - HKEY_CLASSES_ROOT is not stored: it is a view of HKEY_LOCAL_MACHINE\SOFTWARE\Classes.
// - Lines that fit none of these are ignored.
//
// Every read loads the file afresh and every write is a load-change-replace under a lock file
// (flock on "<file>.lock"), the new content first written aside and renamed over, so that two programs
// of the suite can share the store and a crash never leaves half a file.
class Registre {
public:
    using Cle = int32_t;

    // Predefined roots, usable wherever a key handle is expected.
    static constexpr Cle RacineClasses = 1;
    static constexpr Cle RacineUtilisateur = 2;
    static constexpr Cle RacineMachine = 3;

    // Results of the operations.
    enum Etat : int32_t {
        RegOk = 0,
        RegAbsent = 2,       // no such key or value
        RegAcces = 5,        // the file could not be written
        RegCleInvalide = 6,  // unknown handle
        RegNomInvalide = 87, // a key name with a bracket, a line end or an empty part
    };

    explicit Registre(std::string fichier = fichierParDefaut());

    static std::string fichierParDefaut();
    const std::string& fichier() const { return m_fichier; }

    // Opens an existing key below parent (a root or an open handle). An empty sousCle opens parent again.
    int32_t ouvreCle(Cle parent, const std::string& sousCle, Cle& cle);
    // Opens the key, creating it and every missing key above it.
    int32_t creeCle(Cle parent, const std::string& sousCle, Cle& cle);
    // Reads a string value; an empty nom is the default value. valeur is left alone on failure.
    int32_t litValeur(Cle cle, const std::string& nom, std::string& valeur);
    int32_t ecritValeur(Cle cle, const std::string& nom, const std::string& valeur);
    int32_t fermeCle(Cle cle);

    // Reads one value in one go: "" when the key or value is missing; etat receives the result.
    std::string LitValeurRegistre(Cle racine, const std::string& cle, const std::string& nom, int32_t& etat);

private:
    struct Noeud {
        std::string chemin; // with the case it was created with
        std::vector<std::pair<std::string, std::string>> valeurs;
    };
    using Contenu = std::map<std::string, Noeud>; // by lower-case path

    bool cheminDe(Cle cle, std::string& chemin) const;
    static bool joint(const std::string& base, const std::string& sousCle, std::string& chemin);
    Contenu charge() const;
    bool enregistre(const Contenu& contenu) const;
    Cle nouveauHandle(const std::string& chemin);

    std::string m_fichier;
    std::map<Cle, std::string> m_ouvertes;
    Cle m_prochain = 16;
};

} // namespace plat
