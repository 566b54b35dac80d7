/*
 * Resolves a class through the registry store and the libraries it names. A ProgId leads to a
 * CLSID under the classes key, and the CLSID to an InprocServer32 library path. That library's
 * exported entry point gives a class factory, which makes the object. Loaded libraries stay in
 * m_bibliotheques and are reused by path; dechargerInutilisees, also run by the destructor, closes
 * those whose unload query answers Ok. Type libraries are found the same way through the TypeLib
 * key.
 */
#include "Composants.h"

#include "Enregistrement.h"
#include "FabriqueClasse.h"

#include <dlfcn.h>
#include <filesystem>

namespace comp {

namespace {
// Joins up to three parts under CleClasses with backslashes, skipping empty ones: cle(p, "CLSID")
// gives CleClasses followed by "\p\CLSID".
std::string cle(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    std::string r(CleClasses);
    for (std::string_view p : {a, b, c})
        if (!p.empty()) r.append("\\").append(p);
    return r;
}

template <class F> F symbole(void* poignee, const char* nom) {
    // A missing symbol gives null, which every caller here checks.
    return reinterpret_cast<F>(dlsym(poignee, nom));
}
} // namespace

Composants::~Composants() {
    dechargerInutilisees();
}

void Composants::dechargerInutilisees() {
    // Removes from the list exactly the libraries it closes; the others stay for a later call.
    std::erase_if(m_bibliotheques, [](const Bibliotheque& b) {
        const auto peutDecharger = symbole<FnPeutDecharger>(b.poignee, SymbolePeutDecharger);
        // Without the answer, unloading could pull code from under a live object.
        if (!peutDecharger || peutDecharger() != Ok) return false;
        dlclose(b.poignee);
        return true;
    });
}

HRes Composants::charger(const std::string& chemin, void*& poignee) {
    // A library is opened once per Composants, matched by the exact text of its path.
    for (const Bibliotheque& b : m_bibliotheques) {
        if (b.chemin == chemin) {
            poignee = b.poignee;
            return Ok;
        }
    }
    // Only a full path: a bare name would send the loader searching the library path.
    if (!std::filesystem::path(chemin).is_absolute()) return BibliothequeIntrouvable;
    // RTLD_NOW resolves all symbols at load, so a library with missing dependencies fails here;
    // RTLD_LOCAL keeps its symbols out of other libraries' lookups.
    poignee = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!poignee) return BibliothequeIntrouvable;
    m_bibliotheques.push_back({chemin, poignee});
    return Ok;
}

HRes Composants::clsidDuProgId(std::string_view progId, Guid& clsid) const {
    // A backslash would let the ProgId reach a key further below the classes root.
    if (progId.empty() || progId.find('\\') != std::string_view::npos) return ProgIdInconnu;
    // The default value (empty name) of the ProgId's CLSID key holds the text of the class's Guid.
    const auto texte = m_registre.lireValeur(cle(progId, "CLSID"), "");
    if (!texte) return ProgIdInconnu;
    const auto g = Guid::lire(*texte);
    if (!g) return ProgIdInconnu;
    clsid = *g;
    return Ok;
}

HRes Composants::creerParClsid(const Guid& clsid, const Guid& iid, void** objet) {
    if (!objet) return PointeurInvalide;
    *objet = nullptr;
    const auto chemin = m_registre.lireValeur(cle("CLSID", clsid.texte(), "InprocServer32"), "");
    // An empty path counts as an unregistered class rather than a failed load.
    if (!chemin || chemin->empty()) return ClasseNonEnregistree;
    void* poignee = nullptr;
    if (const HRes h = charger(*chemin, poignee); echoue(h)) return h;
    const auto obtenir = symbole<FnObtenirObjetClasse>(poignee, SymboleObtenirObjetClasse);
    if (!obtenir) return ErreurDansBibliotheque;
    Ref<FabriqueClasse> fabrique;
    if (const HRes h = obtenir(&clsid, &IidFabriqueClasse, fabrique.sortie()); echoue(h)) return h;
    // A factory call that reports success without a factory is still treated as a fault of the
    // library.
    if (!fabrique) return ErreurDansBibliotheque;
    return fabrique->creerInstance(nullptr, iid, objet);
}

HRes Composants::creerParProgId(std::string_view progId, const Guid& iid, void** objet) {
    if (!objet) return PointeurInvalide;
    *objet = nullptr;
    Guid clsid;
    if (const HRes h = clsidDuProgId(progId, clsid); echoue(h)) return h;
    return creerParClsid(clsid, iid, objet);
}

HRes Composants::bibliothequeTypes(const Guid& libid, std::string_view version,
                                   const BibliothequeTypes** types) {
    if (!types) return PointeurInvalide;
    *types = nullptr;
    const std::string base = cle("TypeLib", libid.texte(), version);
    // Language subkeys are tried in order, but the first one naming a file for PlateformeTypes
    // decides: a failure there is returned without trying the others.
    for (const std::string& langue : m_registre.sousCles(base)) {
        const auto chemin =
            m_registre.lireValeur(base + "\\" + langue + "\\" + std::string(PlateformeTypes), "");
        if (!chemin) continue;
        void* poignee = nullptr;
        if (const HRes h = charger(*chemin, poignee); echoue(h)) return h;
        const auto fonction = symbole<FnBibliothequeTypes>(poignee, SymboleBibliothequeTypes);
        const BibliothequeTypes* t = fonction ? fonction() : nullptr;
        // The library must describe the libid asked for; a file registered for another library is
        // refused.
        if (!t || !(t->libid == libid)) return ErreurDansBibliotheque;
        *types = t;
        return Ok;
    }
    // No language subkey under the version named a file for this platform.
    return ClasseNonEnregistree;
}

} // namespace comp
