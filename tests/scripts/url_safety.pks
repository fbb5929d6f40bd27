#!args --set privacyUrl=javascript:alert(1) --set "packageId=a&b=c#d" --set "storeHost=evil.example/x?" --set "developerId=x&id=y#z"
# Only web and store addresses reach the opener; a refused setting is named once and its shipped
# value used. Identifiers are percent-encoded into their query, so they add no key and no
# fragment; a host cannot carry a path.
boot
expect log contains "ERROR: settings: \"privacyUrl\" is refused: its scheme \"javascript\" is not http, https or market; using the default \"https://parkour-course.example.com/privacy\" (--set gave \"javascript:alert(1)\")"
expect log contains "ERROR: settings: \"storeHost\" must be a host name; using the default \"store.example.com\" (--set gave \"evil.example/x?\")"
expect log lacks packageId
expect log lacks developerId
until scene == MainMenu 4
frames 1
press MainMenuScript.privacyLink
expect opened == https://parkour-course.example.com/privacy
press MainMenuScript.AcceptPrivacy
expect package == a&b=c#d
press MainMenuScript.LikeClicked
expect opened == market://details?id=a%26b%3Dc%23d
press MainMenuScript.MoreAppsClicked
expect opened == https://store.example.com/store/apps/developer?id=x%26id%3Dy%23z
get log
# A restart is a relaunch: the same settings read the same way, reported again.
restart
expect log contains "ERROR: settings: \"privacyUrl\" is refused"
until scene == MainMenu 4
frames 1
press MainMenuScript.LikeClicked
expect opened == market://details?id=a%26b%3Dc%23d
