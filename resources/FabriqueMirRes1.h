/*
 * Declares the factory for MirRes1 objects. It is created with one reference and deletes itself
 * when liberer brings the count to zero, which is why its destructor is private; while alive it
 * counts as a live object of the library.
 */
#pragma once

#include "platform/composants/FabriqueClasse.h"
#include "resources/EtatModule.h"

#include <atomic>

namespace mirres {

// Makes MirRes1 objects, each new one with Langue = 0.
class FabriqueMirRes1 final : public comp::FabriqueClasse {
public:
    explicit FabriqueMirRes1(EtatModule& module);
    FabriqueMirRes1(const FabriqueMirRes1&) = delete;
    FabriqueMirRes1& operator=(const FabriqueMirRes1&) = delete;

    comp::HRes interroger(const comp::Guid& iid, void** objet) override;
    std::uint32_t ajouterRef() override;
    std::uint32_t liberer() override;
    comp::HRes creerInstance(comp::Inconnu* exterieur, const comp::Guid& iid, void** objet) override;
    comp::HRes verrouiller(bool verrou) override;

private:
    ~FabriqueMirRes1();

    EtatModule& m_module;
    std::atomic<std::uint32_t> m_references{1};
};

} // namespace mirres
