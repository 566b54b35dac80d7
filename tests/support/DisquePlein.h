#pragma once

#include <string>

namespace numtest {

// A small tmpfs mounted over a fresh folder, for writes that run out of room. Mounting needs root: when
// it fails, monte() is false and the test skips.
class DisquePlein {
public:
    DisquePlein();
    ~DisquePlein();
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

    bool monte() const { return m_monte; }
    // The mounted folder, with a trailing "/".
    const std::string& dossier() const { return m_dossier; }
    // Takes the room that is left, so that the next write fails.
    void remplit() const;

private:
    std::string m_dossier;
    bool m_monte = false;
};

} // namespace numtest
