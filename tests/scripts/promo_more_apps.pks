#!args --set moreAppsUrl=https://promo.example.com/more.json
# The more-apps page: built-in rows without the game itself while nothing is cached, then the
# rows of each accepted descriptor, and the button to the page shown only while it lists an app.
let own package
http https://promo.example.com/more.json status 503
http https://promo.example.com/own.png -> ../../assets/promo/icons/parkour_course.png
http https://promo.example.com/b.png -> ../../assets/promo/icons/wall_jump.png
http https://promo.example.com/c.png -> ../../assets/promo/icons/canyon_climb.png
http https://promo.example.com/missing.png status 404
pref set Privacy int 1
get log
boot
until scene == MainMenu 10
frames 2
expect log contains "ERROR: MoreAppsPage: WWW error: HTTP error 503"
expect call MoreAppsScrollController.ItemCount == 4
expect MoreAppsHandler._moreAppsBtn.active == true
click MoreAppsHandler._moreAppsBtn
frames 1
expect MoreAppsScrollController._fitter.active == true
get opened
press PromoStoreLink.OpenStorePage com.parkourcourse.canyonclimb
expect opened == https://store.example.com/store/apps/details?id=com.parkourcourse.canyonclimb

# A first descriptor with zero apps leaves the built-in rows and the button as they were.
http https://promo.example.com/more.json = "{\"Version\": 2, \"AppsList-Android\": []}"
get log
call MoreAppsHandler.checkForUpdates
frames 2
expect log contains "INFO: MoreAppsPage: First time file load"
expect MoreAppsHandler._currentDesc.Version == 2
expect call MoreAppsScrollController.ItemCount == 4
expect MoreAppsHandler._moreAppsBtn.active == true

# A newer list accepted while the page is open rebuilds the rows; an app whose icon fails is
# left out.
http https://promo.example.com/more.json = "{\"Version\": 4, \"AppsList-Android\": [{\"AppTitle\": \"Wall Jump\", \"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b\"}, {\"AppTitle\": \"Broken\", \"IconUrl\": \"https://promo.example.com/missing.png\", \"Id\": \"com.studio.x\"}, {\"AppTitle\": \"Canyon\", \"IconUrl\": \"https://promo.example.com/c.png\", \"Id\": \"com.studio.c\"}]}"
get log
call MoreAppsHandler.checkForUpdates
frames 2
expect MoreAppsHandler._currentDesc.Version == 4
expect log contains "ERROR: MoreAppsPage: WWW error: HTTP error 404"
expect log contains "ERROR: MoreAppsPage: Failded to load image"
expect call MoreAppsScrollController.ItemCount == 2
expect MoreAppsScrollController._fitter.active == true
get opened
press PromoStoreLink.OpenStorePage com.studio.c
expect opened == https://store.example.com/store/apps/details?id=com.studio.c

# Next run: the cached rows, then a newer list whose only app is the game itself clears the page
# and hides the button.
http https://promo.example.com/more.json = "{\"Version\": 5, \"AppsList-Android\": [{\"AppTitle\": \"Us\", \"IconUrl\": \"https://promo.example.com/own.png\", \"Id\": \"${own}\"}]}"
restart
until scene == MainMenu 10
frames 2
expect MoreAppsHandler._currentDesc.Version == 5
expect call MoreAppsScrollController.ItemCount == 0
expect MoreAppsHandler._moreAppsBtn.active == false
expect file MoreAppIcon_0.png exists == true
expect file MoreAppIcon_2.png exists == false
