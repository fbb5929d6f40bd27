# Like opens the game's own store page; More apps the maker's page; the privacy link its page.
boot
until scene == MainMenu 4
frames 1
let id package
press MainMenuScript.LikeClicked
expect opened == market://details?id=${id}
press MainMenuScript.MoreAppsClicked
expect opened == "https://store.example.com/store/apps/developer?id=Parkour%20Course%20Studio"
press MainMenuScript.privacyLink
expect opened == https://parkour-course.example.com/privacy
expect opened == 
# Like writes nothing
expect pref AlreadyRated int == 0
