#!args --set selfCrossPromoUrl=https://promo.example.com/self.json
# The descriptor's version rule through the panel on the main menu: a numeric string counts, a
# non-numeric one reads as 0, only a strictly greater version replaces the cache, a list without
# the Android key has no apps, and a text that is not JSON changes nothing.
http https://promo.example.com/a.png -> ../../assets/promo/icons/sky_glide.png
http https://promo.example.com/b.png -> ../../assets/promo/icons/wall_jump.png
http https://promo.example.com/self.json = "{\"Version\": \"5\", \"AppsList-Android\": [{\"AppTitle\": \"A\", \"IconUrl\": \"https://promo.example.com/a.png\", \"Id\": \"com.studio.a\"}, {\"AppTitle\": \"B\", \"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b\"}]}"
pref set Privacy int 1
get log
boot
until scene == MainMenu 10
frames 3
expect log contains "INFO: SelfCrossPromo: First time file load"
expect SelfCrossPromotionHandler._currentDesc.Version == 5
expect SelfCrossPromotionHandler._currentDesc.AppsCount == 2
expect file SelfCrossPromo_0.png exists == true
expect file SelfCrossPromo_1.png size == 1163
expect SelfCrossPromotionHandler.closeBtn.active == true

# "x" reads as 0: not new, nothing changes.
http https://promo.example.com/self.json = "{\"Version\": \"x\", \"AppsList-Android\": []}"
get log
restart
until scene == MainMenu 10
frames 3
expect log contains "INFO: SelfCrossPromo: Downloaded version is not new."
expect SelfCrossPromotionHandler._currentDesc.Version == 5
expect file SelfCrossPromo_1.png exists == true

# Version 5 again: not new either.
http https://promo.example.com/self.json = "{\"Version\": 5}"
get log
restart
until scene == MainMenu 10
frames 3
expect log contains "INFO: SelfCrossPromo: Downloaded version is not new."
expect SelfCrossPromotionHandler._currentDesc.AppsCount == 2

# Version 6 with only the other platform's list: zero apps, both icons deleted, nothing shown.
http https://promo.example.com/self.json = "{\"Version\": 6, \"AppsList-iOS\": [{\"Id\": \"com.studio.ios\"}]}"
restart
until scene == MainMenu 10
frames 3
expect SelfCrossPromotionHandler._currentDesc.Version == 6
expect SelfCrossPromotionHandler._currentDesc.AppsCount == 0
expect file SelfCrossPromo_0.png exists == false
expect file SelfCrossPromo_1.png exists == false
expect SelfCrossPromotionHandler.closeBtn.active == false
expect SelfCrossPromotionHandler.PromoImage.active == false

# Not JSON at all: rejected, the cache stays.
http https://promo.example.com/self.json = "<html>Bad Gateway</html>"
get log
restart
until scene == MainMenu 10
frames 3
expect log contains "ERROR: SelfCrossPromo: Json parse error"
expect log contains "ERROR: SelfCrossPromo: Error parsing downloaded descriptor file"
expect SelfCrossPromotionHandler._currentDesc.Version == 6

# A failed request: its error line, nothing else.
http https://promo.example.com/self.json status 503
get log
restart
until scene == MainMenu 10
frames 3
expect log contains "ERROR: SelfCrossPromo: WWW error: HTTP error 503"
expect SelfCrossPromotionHandler._currentDesc.Version == 6

# A cached descriptor that no longer parses: nothing shown and no download in that run, but the
# file is kept aside, so the next run starts as a first run and heals.
file write Velmoro_SelfCrossPromo.json "{\"Version\": 7, \"AppsList-Andr"
http https://promo.example.com/self.json = "{\"Version\": 8, \"AppsList-Android\": [{\"AppTitle\": \"B\", \"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b\"}]}"
get log
restart
until scene == MainMenu 10
frames 3
expect log contains "ERROR: SelfCrossPromo: Json parse error"
expect log contains "ERROR: SelfCrossPromo: kept the damaged cached descriptor as"
expect log lacks "INFO: SelfCrossPromo: Descriptor downloaded"
expect SelfCrossPromotionHandler.closeBtn.active == false
expect file Velmoro_SelfCrossPromo.json exists == false
get log
restart
until scene == MainMenu 10
frames 3
expect log contains "INFO: SelfCrossPromo: First time file load"
expect SelfCrossPromotionHandler._currentDesc.Version == 8
expect file Velmoro_SelfCrossPromo.json exists == true
