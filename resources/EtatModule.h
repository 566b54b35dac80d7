#pragma once

#include <atomic>

namespace mirres {

// Live objects and factory locks of the library. The loader asks "can I unload you?" without saying
// on whose behalf, so this count is the one piece of state that belongs to the library itself.
class EtatModule {
public:
    void objetCree() { ++m_objets; }
    void objetDetruit() { --m_objets; }
    void verrouiller(bool verrou) { m_verrous += verrou ? 1 : -1; }
    bool inutilise() const { return m_objets.load() == 0 && m_verrous.load() <= 0; }

private:
    std::atomic<long> m_objets{0};
    std::atomic<long> m_verrous{0};
};

EtatModule& etatModule();

} // namespace mirres
