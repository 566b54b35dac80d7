#pragma once

namespace num {

class Page;

// The natal page of the current chart ("Etude de la Naissance", "Etude générale" for a company): names
// with their digits and chains, the whole-name vowels and consonants, the défis or first vowels, the
// initials, cosmic number and life path, the plans and inclusion grids, the pyramids of défis and
// réalisations and the life timeline. Without a chart it only shows the message and leaves the surface,
// the study and the positions as they were.
void EtudeNaissance(Page& page);

} // namespace num
