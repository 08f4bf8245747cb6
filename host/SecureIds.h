// The web build's download credentials and the Basic authorization they give. The credential
// entries (marker text, user name, password) are deployment settings: none is built in, and
// without entries no download carries an authorization. The first entry whose marker the
// lower-cased WEBGLDownloadBaseAssets.Instance->baseURL contains is used. Neither the
// entries nor the header they make are ever logged or put in a failure text.
// RegisterAssembly makes the operation reachable by name, as the web component calls it:
// assembly "Assembly-Managed", type "Morvane.SecureIds". Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

class SecureIds {
public:
    struct Credential {
        std::u16string marker;
        std::u16string username;
        std::u16string password;
    };

    // Deployment settings, in order of preference.
    static void SetCredentials(std::vector<Credential> credentials);

    // "Basic " + Base64 of the ISO-8859-1 bytes of username + ":" + password; a character
    // outside Latin-1 becomes '?'.
    static std::u16string authenticate(std::u16string_view username, std::u16string_view password);
    // The authorization for the web component's address, or "" when no marker matches.
    // Without a web component it fails with a null reference.
    static std::u16string GetWebGLDownloadBaseAssetsAutorizations();

    // Registers "Assembly-Managed" with "Morvane.SecureIds"; a second call does nothing.
    static void RegisterAssembly();

    static void ResetForTests();
};

} // namespace host
