#pragma once

#include "platform/composants/Registre.h"

#include <cstdint>
#include <map>
#include <string>

namespace plat {

// A small hierarchical store of string values, the suite's stand-in for the system registry.
//
// A handle layer over the component layer's store (comp::Registre), which owns the file, its format
// and its locking: keys are opened from predefined roots and used through handles. HKEY_CLASSES_ROOT is
// a view of HKEY_LOCAL_MACHINE\SOFTWARE\Classes. Paths and value names compare without regard to
// ASCII case, and keys keep the case they were created with.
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
    const std::string& fichier() const { return m_store.fichier(); }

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
    bool cheminDe(Cle cle, std::string& chemin) const;
    static bool joint(const std::string& base, const std::string& sousCle, std::string& chemin);
    Cle nouveauHandle(const std::string& chemin);

    comp::Registre m_store;
    std::map<Cle, std::string> m_ouvertes;
    Cle m_prochain = 16;
};

} // namespace plat
