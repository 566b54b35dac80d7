#pragma once

#include "Repartiteur.h"
#include "Variant.h"

#include <initializer_list>
#include <string_view>

namespace comp {

// A late-bound call by name, as a script would make it: the name is looked up, then invoked.
HRes appelerParNom(Repartiteur& objet, std::string_view nom, std::uint16_t genre,
                   std::initializer_list<Variant> arguments, Variant* resultat);

} // namespace comp
