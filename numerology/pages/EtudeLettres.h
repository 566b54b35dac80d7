#pragma once

namespace num {

class Page;

// The letter-cycle table ("Cycles de lettres", "Cycles annuels" for a company) over the years of the
// chart's first range, in one or two column blocks (parAnnee false), or the year-by-year cards ("Etude par
// année") over its second range, in bands (parAnnee true). Without a chart it only shows the message.
void EtudeLettres(Page& page, bool parAnnee);

} // namespace num
