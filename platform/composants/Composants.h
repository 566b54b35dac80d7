#pragma once

#include "Guid.h"
#include "InfoType.h"
#include "Ref.h"
#include "Registre.h"
#include "Resultat.h"
#include "Serveur.h"

#include <string>
#include <string_view>
#include <vector>

namespace comp {

// Creates objects of registered classes: looks the class up in the registry store, loads its library,
// asks its class factory. It keeps the libraries it loaded and, when it goes, unloads those that say
// nothing of theirs is alive; a program owns one and keeps it longer than the objects it created.
class Composants {
public:
    explicit Composants(const Registre& registre) : m_registre(registre) {}
    Composants(const Composants&) = delete;
    Composants& operator=(const Composants&) = delete;
    ~Composants();

    HRes clsidDuProgId(std::string_view progId, Guid& clsid) const;
    HRes creerParClsid(const Guid& clsid, const Guid& iid, void** objet);
    HRes creerParProgId(std::string_view progId, const Guid& iid, void** objet);

    template <class T> HRes creer(std::string_view progId, const Guid& iid, Ref<T>& objet) {
        return creerParProgId(progId, iid, objet.sortie());
    }

    // The type information of a registered type library, from the file the registry names for it.
    HRes bibliothequeTypes(const Guid& libid, std::string_view version, const BibliothequeTypes** types);

    // Unloads the libraries that hold no live object and no lock.
    void dechargerInutilisees();

private:
    struct Bibliotheque {
        std::string chemin;
        void* poignee = nullptr;
    };
    HRes charger(const std::string& chemin, void*& poignee);

    const Registre& m_registre;
    std::vector<Bibliotheque> m_bibliotheques;
};

} // namespace comp
