/*
 * Converts between the chart record and its fixed-size file. The file holds a two-byte kind, then
 * seven name fields of LongueurNom bytes, then eleven two-byte integers: the two dates, Enregistre
 * and the four Plage values. DecodeTheme accepts short input field by field, while EncodeTheme
 * always produces TailleFiche bytes. The file functions wrap these two around the platform's
 * reader and RemplaceFichier.
 */
#include "files/CodecTheme.h"

#include "files/Chemins.h"
#include "platform/composants/LectureFichier.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace num {
namespace {

// The integers start after the kind and the seven names.
constexpr std::size_t PositionDates = 2 + 7 * LongueurNom;

int16_t litEntier(std::string_view o, std::size_t pos) {
    const auto b0 = static_cast<uint8_t>(o[pos]);
    const auto b1 = static_cast<uint8_t>(o[pos + 1]);
    // Little-endian: 0x2C 0x01 gives 300, and 0xFF 0xFF gives 0xFFFF, which the int16 cast reads
    // as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(b0 | (b1 << 8)));
}

void ecritEntier(std::string& o, std::size_t pos, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    o[pos] = static_cast<char>(u & 0xFF);
    o[pos + 1] = static_cast<char>(u >> 8);
}

} // namespace

void DecodeTheme(std::string_view o, FicheTheme& fiche) {
    // Capping first keeps every read within the record's layout, whatever the caller passes.
    if (o.size() > static_cast<std::size_t>(TailleFiche)) o = o.substr(0, TailleFiche);
    if (o.size() >= 2) fiche.Genre = litEntier(o, 0);
    for (std::size_t i = 0; i < 7; ++i) {
        const std::size_t debut = 2 + i * LongueurNom;
        if (o.size() <= debut) break;
        std::string_view nom = o.substr(debut, LongueurNom);
        // A name with no NUL keeps all its bytes, so its blank padding is kept too.
        nom = nom.substr(0, nom.find('\0'));
        fiche.Noms[i] = std::string(nom);
    }
    std::array<int16_t*, 11> champs = {&fiche.JourNaiss, &fiche.MoisNaiss, &fiche.AnneeNaiss, &fiche.JourRef,
                                       &fiche.MoisRef,   &fiche.AnneeRef,  &fiche.Enregistre, &fiche.Plage[0],
                                       &fiche.Plage[1],  &fiche.Plage[2],  &fiche.Plage[3]};
    for (std::size_t k = 0; k < champs.size(); ++k) {
        const std::size_t pos = PositionDates + 2 * k;
        // A field only partly present is left unchanged, and so is every field after it.
        if (o.size() < pos + 2) break;
        *champs[k] = litEntier(o, pos);
    }
}

std::string EncodeTheme(const FicheTheme& fiche) {
    std::string o(static_cast<std::size_t>(TailleFiche), '\0');
    ecritEntier(o, 0, fiche.Genre);
    for (std::size_t i = 0; i < 7; ++i) {
        std::string nom = fiche.Noms[i].substr(0, LongueurNom);
        // Short names are padded with blanks up to LongueurNom.
        nom.resize(LongueurNom, ' ');
        o.replace(2 + i * LongueurNom, LongueurNom, nom);
    }
    const std::array<int16_t, 11> champs = {
        fiche.JourNaiss,  fiche.MoisNaiss, fiche.AnneeNaiss, fiche.JourRef,  fiche.MoisRef, fiche.AnneeRef,
        fiche.Enregistre, fiche.Plage[0],  fiche.Plage[1],   fiche.Plage[2], fiche.Plage[3]};
    for (std::size_t k = 0; k < champs.size(); ++k)
        ecritEntier(o, PositionDates + 2 * k, champs[k]);
    return o;
}

bool LitFichierTheme(const std::string& chemin, FicheTheme& fiche) {
    std::string octets;
    // The size limit means at most TailleFiche bytes are read, so a longer file still decodes.
    if (comp::LitFichierRegulier(chemin, octets, static_cast<std::size_t>(TailleFiche)) != comp::Lecture::Lue)
        return false;
    DecodeTheme(octets, fiche);
    return true;
}

bool EcritFichierTheme(const std::string& chemin, const FicheTheme& fiche) {
    std::string erreur;
    return RemplaceFichier(chemin, EncodeTheme(fiche), erreur);
}

} // namespace num
