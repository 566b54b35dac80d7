/*
 * Writes and removes the registry entries of a self-registering library through Registre, building
 * every key path under CleClasses with the local helpers cle, version and hexa. enregistrerServeur
 * chains its writes with &&, so the first failed write stops the rest and the call returns
 * EnregistrementImpossible. desenregistrerServeur removes the progId, CLSID, TypeLib and Interface
 * key trees the same way. cheminDuModule finds the file of loaded code from one of its addresses.
 */
#include "Enregistrement.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace comp {

namespace {
// Joins CleClasses and each non-empty part with backslashes, skipping empty parts: cle("CLSID", x)
// gives CleClasses\CLSID\x, and an empty progId gives CleClasses alone.
std::string cle(std::string_view a, std::string_view b = {}, std::string_view c = {},
                std::string_view d = {}) {
    std::string r(CleClasses);
    for (std::string_view p : {a, b, c, d})
        if (!p.empty()) r.append("\\").append(p);
    return r;
}

// Major and minor in decimal: version 1 and minor 0 give "1.0".
std::string version(const BibliothequeTypes& t) {
    return std::to_string(t.versionMajeure) + "." + std::to_string(t.versionMineure);
}

// Lower-case hex without leading zeros for the locale sub-key: 0x409 gives "409" and 0 gives "0";
// 16 chars hold any 32-bit value.
std::string hexa(std::uint32_t n) {
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "%x", static_cast<unsigned>(n));
    return tampon;
}
} // namespace

HRes enregistrerServeur(Registre& registre, const BibliothequeTypes& types, const DescriptionClasse& classe,
                        std::string_view progId, std::string_view cheminBibliotheque,
                        std::string_view modeleThreads) {
    const std::string clsid = classe.clsid.texte();
    const std::string libid = types.libid.texte();
    const std::string v = version(types);
    const std::string nomClasse = std::string(types.nom) + "." + std::string(classe.nom);
    // HELPDIR gets the folder holding the library; a path with no slash gives an empty folder.
    const std::string dossier = std::filesystem::path(std::string(cheminBibliotheque)).parent_path().string();
    // Short-circuits: once one write fails, the later writes are not attempted, and entries
    // already written stay in place.
    bool ok = registre.ecrireValeur(cle(progId), "", nomClasse) &&
              registre.ecrireValeur(cle(progId, "CLSID"), "", clsid) &&
              registre.ecrireValeur(cle("CLSID", clsid), "", nomClasse) &&
              registre.ecrireValeur(cle("CLSID", clsid, "InprocServer32"), "", cheminBibliotheque) &&
              registre.ecrireValeur(cle("CLSID", clsid, "InprocServer32"), "ThreadingModel", modeleThreads) &&
              registre.ecrireValeur(cle("CLSID", clsid, "ProgID"), "", progId) &&
              registre.ecrireValeur(cle("CLSID", clsid, "TypeLib"), "", libid) &&
              registre.ecrireValeur(cle("CLSID", clsid, "VERSION"), "", v) &&
              registre.ecrireValeur(cle("TypeLib", libid, v), "", types.nom) &&
              registre.ecrireValeur(
                  cle("TypeLib", libid, v, hexa(types.lcid) + "\\" + std::string(PlateformeTypes)), "",
                  cheminBibliotheque) &&
              registre.ecrireValeur(cle("TypeLib", libid, v, "FLAGS"), "", "0") &&
              registre.ecrireValeur(cle("TypeLib", libid, v, "HELPDIR"), "", dossier);
    // Because ok is tested first, a failure stops every later interface from being written.
    for (const DescriptionInterface& i : types.interfaces) {
        const std::string iid = i.iid.texte();
        ok = ok && registre.ecrireValeur(cle("Interface", iid), "", i.nom) &&
             registre.ecrireValeur(cle("Interface", iid, "TypeLib"), "", libid) &&
             registre.ecrireValeur(cle("Interface", iid, "TypeLib"), "Version", v);
    }
    return ok ? Ok : EnregistrementImpossible;
}

HRes desenregistrerServeur(Registre& registre, const BibliothequeTypes& types,
                           const DescriptionClasse& classe, std::string_view progId) {
    // Each call removes a whole subtree; a key already gone leaves the store unchanged and still
    // counts as success in Registre::modifier, so the chain continues.
    bool ok = registre.supprimerCle(cle(progId)) &&
              registre.supprimerCle(cle("CLSID", classe.clsid.texte())) &&
              registre.supprimerCle(cle("TypeLib", types.libid.texte()));
    for (const DescriptionInterface& i : types.interfaces)
        ok = ok && registre.supprimerCle(cle("Interface", i.iid.texte()));
    return ok ? Ok : EnregistrementImpossible;
}

// dladdr maps the address to the loaded file holding it; canonical resolves links and relative
// parts, and when it fails the name dladdr gave is returned unchanged.
std::string cheminDuModule(const void* adresse) {
    Dl_info info{};
    if (!dladdr(adresse, &info) || !info.dli_fname) return {};
    std::error_code ec;
    const auto chemin = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : chemin.string();
}

} // namespace comp
