#!args --set selfCrossPromoUrl=https://promo.example.com/self.json
# The panel never offers the game itself, and its Play button opens only the app shown last.
let own package
http https://promo.example.com/a.png -> ../../assets/promo/icons/parkour_course.png
http https://promo.example.com/b.png -> ../../assets/promo/icons/wall_jump.png
http https://promo.example.com/c.png -> ../../assets/promo/icons/canyon_climb.png
http https://promo.example.com/self.json = "{\"Version\": 1, \"AppsList-Android\": [{\"IconUrl\": \"https://promo.example.com/a.png\", \"Id\": \"${own}\"}, {\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b\"}, {\"IconUrl\": \"https://promo.example.com/a.png\", \"Id\": \"${own}\"}]}"
pref set Privacy int 1
boot
until scene == MainMenu 10
frames 3
expect SelfCrossPromotionHandler.id == com.studio.b
expect SelfCrossPromotionHandler.randomNumberofApps == 1
# Each load picks again; the game's own entries (0 and 2) are never the one shown.
seed 2
load MainMenu
frames 3
expect SelfCrossPromotionHandler.randomNumberofApps == 1
seed 3
load MainMenu
frames 3
expect SelfCrossPromotionHandler.randomNumberofApps == 1
seed 4
load MainMenu
frames 3
expect SelfCrossPromotionHandler.randomNumberofApps == 1
expect SelfCrossPromotionHandler.PromoImage.sprite contains SelfCrossPromo_1
get opened
click SelfCrossPromotionHandler.PlayBtn
expect opened == https://store.example.com/store/apps/details?id=com.studio.b

# Next run: the cache shows B, then a newer list with only C is shown in the same run; the
# button then opens C alone.
http https://promo.example.com/self.json = "{\"Version\": 2, \"AppsList-Android\": [{\"IconUrl\": \"https://promo.example.com/c.png\", \"Id\": \"com.studio.c\"}]}"
restart
until scene == MainMenu 10
frames 3
expect SelfCrossPromotionHandler.id == com.studio.c
expect SelfCrossPromotionHandler.PlayBtn.onClick.length == 1
click SelfCrossPromotionHandler.PlayBtn
expect opened == https://store.example.com/store/apps/details?id=com.studio.c

# A list holding nothing but the game: the panel stays hidden and offers nothing.
http https://promo.example.com/self.json = "{\"Version\": 3, \"AppsList-Android\": [{\"IconUrl\": \"https://promo.example.com/a.png\", \"Id\": \"${own}\"}]}"
restart
until scene == MainMenu 10
frames 3
expect SelfCrossPromotionHandler._currentDesc.Version == 3
load MainMenu
frames 3
expect SelfCrossPromotionHandler.closeBtn.active == false
expect SelfCrossPromotionHandler.PromoImage.active == false
