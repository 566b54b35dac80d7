#pragma once

#include "Inconnu.h"

#include <utility>

namespace comp {

// Holds one reference to an interface and releases it when it goes.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(const Ref& autre) : m_p(autre.m_p) {
        if (m_p) m_p->ajouterRef();
    }
    Ref(Ref&& autre) noexcept : m_p(std::exchange(autre.m_p, nullptr)) {}
    Ref& operator=(Ref autre) noexcept {
        std::swap(m_p, autre.m_p);
        return *this;
    }
    ~Ref() { reinitialiser(); }

    // Takes over a reference the caller already owns.
    static Ref prendre(T* p) {
        Ref r;
        r.m_p = p;
        return r;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    void reinitialiser() {
        if (m_p) std::exchange(m_p, nullptr)->liberer();
    }

    // Out-argument of a creation or query call; releases what was held.
    void** sortie() {
        reinitialiser();
        return reinterpret_cast<void**>(&m_p);
    }

    // Another interface of the same object.
    template <class U> HRes interroger(const Guid& iid, Ref<U>& autre) const {
        if (!m_p) return PointeurInvalide;
        return m_p->interroger(iid, autre.sortie());
    }

private:
    T* m_p = nullptr;
};

} // namespace comp
