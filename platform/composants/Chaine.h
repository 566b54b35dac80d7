#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace comp {

// The string that crosses interfaces: UTF-16, preceded by its length in bytes (32 bits) and followed by
// a null. It is allocated by the callee and freed by the caller with libererChaine, whichever module
// made it (both sides use the C allocator). A null pointer is the empty string.
char16_t* allouerChaine(std::u16string_view texte);
void libererChaine(char16_t* chaine);
std::uint32_t longueurChaine(const char16_t* chaine); // in characters

std::u16string versUtf16(std::string_view utf8); // invalid sequences become U+FFFD
std::string versUtf8(std::u16string_view utf16); // lone surrogates become U+FFFD

// Owns one such string; adresse() serves as the out-argument of a call.
class ChaineB {
public:
    ChaineB() = default;
    explicit ChaineB(char16_t* prise) : m_chaine(prise) {}
    ChaineB(const ChaineB&) = delete;
    ChaineB& operator=(const ChaineB&) = delete;
    ChaineB(ChaineB&& autre) noexcept : m_chaine(autre.m_chaine) { autre.m_chaine = nullptr; }
    ChaineB& operator=(ChaineB&& autre) noexcept;
    ~ChaineB() { libererChaine(m_chaine); }

    const char16_t* get() const { return m_chaine; }
    char16_t** adresse(); // frees the current string first
    std::u16string_view vue() const { return {m_chaine ? m_chaine : u"", longueurChaine(m_chaine)}; }
    std::string utf8() const { return versUtf8(vue()); }

private:
    char16_t* m_chaine = nullptr;
};

} // namespace comp
