#pragma once

namespace num {

class Page;

// The page procedures named like the calculations they draw live apart from them.
namespace NumeroCal {

// The year page of the current chart for its reference year ("Etude de l'année"): the upper block with
// the arcane, the personal year, the anniversary cycles, the houses, the annual cycles, the year's essence
// and défis, then the 22-row table of the twelve months. Without a chart it only shows the message and
// leaves the surface, the study and the positions as they were.
void EtudeAnnee(Page& page);

} // namespace NumeroCal
} // namespace num
