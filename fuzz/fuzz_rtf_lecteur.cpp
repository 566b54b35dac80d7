// The RTF reader alone on any bytes, without a text document: fast enough for millions of runs. The
// round trip through a document is fuzz_rtf.
#include "Commun.h"

#include "texts/LecteurRtf.h"

namespace {

class SortieMuette : public num::SortieRtf {
public:
    void texte(std::string_view, const num::FormatCaractere&) override {}
    void finParagraphe(const num::FormatParagraphe&) override {}
    void finCellule() override {}
    void finLigneTableau(const num::FormatParagraphe&) override {}
    void image(const num::ImageRtf&, const num::FormatCaractere&) override {}
    void finDocument(const num::FormatParagraphe&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    SortieMuette muette;
    num::LitRtf(std::string_view(reinterpret_cast<const char*>(donnees), taille), muette);
    return 0;
}
