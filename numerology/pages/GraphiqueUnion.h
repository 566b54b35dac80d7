#pragma once

namespace num {

class Page;

// The union or association graph of the current and the second chart: for each, the whole-name rows, the
// life path, the cycles, the réalisations with their years and the personal year of the union year. Side
// by side on screen, one below the other on paper. Without a second chart it only shows the message.
void GraphiqueUnion(Page& page);

} // namespace num
