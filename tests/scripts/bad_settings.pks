#!args --set storeHost=5 --set "privacyUrl=https://example.com/p?a=1 && echo $(id) `uname` | cat" --set developerId=-rf
# Settings of the wrong type: a clear error naming the setting, then its default. A URL with
# characters a shell would interpret reaches the opener unchanged, as one address.
boot
expect log contains "ERROR: settings: \"storeHost\" must be a string; using the default \"store.example.com\""
until scene == MainMenu 4
frames 1
press MainMenuScript.privacyLink
expect opened == "https://example.com/p?a=1 && echo $(id) `uname` | cat"
press MainMenuScript.AcceptPrivacy
# the developer id is percent-encoded into the page's query
press MainMenuScript.MoreAppsClicked
expect opened == "https://store.example.com/store/apps/developer?id=-rf"
