#pragma once

#include "resources/EtatModule.h"
#include "resources/IMirRes1.h"

#include <atomic>
#include <cstdint>

namespace mirres {

// The one class of the library: hands out the text of an id. Its only state is Langue, which is kept
// and given back, nothing more.
class MirRes1 final : public IMirRes1 {
public:
    explicit MirRes1(EtatModule& module);
    MirRes1(const MirRes1&) = delete;
    MirRes1& operator=(const MirRes1&) = delete;

    comp::HRes interroger(const comp::Guid& iid, void** objet) override;
    std::uint32_t ajouterRef() override;
    std::uint32_t liberer() override;

    comp::HRes nombreInfosType(std::uint32_t* nombre) override;
    comp::HRes infoType(std::uint32_t index, const comp::DescriptionInterface** info) override;
    comp::HRes idsDesNoms(const std::string_view* noms, std::uint32_t nombre, std::int32_t* ids) override;
    comp::HRes invoquer(std::int32_t id, std::uint16_t genre, const comp::Variant* arguments,
                        std::uint32_t nombreArguments, comp::Variant* resultat) override;

    comp::HRes putLangue(std::int16_t valeur) override;
    comp::HRes getLangue(std::int16_t* valeur) override;
    comp::HRes Aff(std::int32_t Id, char16_t** texte) override;

private:
    ~MirRes1();

    EtatModule& m_module;
    std::atomic<std::uint32_t> m_references{1};
    std::int16_t m_langue = 0;
};

} // namespace mirres
