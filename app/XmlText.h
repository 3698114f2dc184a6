#pragma once
// Text made safe for an XML document, as element content or an attribute value.

#include <string>
#include <string_view>

namespace app {

// Markup characters become entities; what XML cannot carry at all (control
// characters, bytes that are not UTF-8, the two non-characters U+FFFE and U+FFFF)
// becomes U+FFFD, so that any player's text leaves the document well formed.
std::string XmlText(std::string_view text);

}  // namespace app
