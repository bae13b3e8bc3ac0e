#pragma once
// The digest that the info-document update compares with the server's.

#include <string>
#include <string_view>

class ZVEncryption {
public:
    /// Base64 (24 characters) of the MD5 of the text's UTF-8 bytes. O(n).
    static std::string Md5Sum(std::string_view text);
};
