#!args --set selfCrossPromoUrl=https://promo.example.com/self.json
# What a downloaded descriptor may cost: an icon is kept only when it is an image the game can
# show, and only the first 32 apps of a long list are taken.
http https://promo.example.com/a.png = "<html>not an image</html>"
http https://promo.example.com/b.png -> ../../assets/promo/icons/wall_jump.png
http https://promo.example.com/self.json = "{\"Version\": 1, \"AppsList-Android\": [{\"IconUrl\": \"https://promo.example.com/a.png\", \"Id\": \"com.studio.a\"}, {\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b\"}]}"
pref set Privacy int 1
get log
boot
until scene == MainMenu 10
frames 3
expect log contains "ERROR: SelfCrossPromo: WWW error: icon 0 is refused: not a PNG or JPEG image"
expect file SelfCrossPromo_0.png exists == false
expect file SelfCrossPromo_1.png exists == true

# A list of 40 apps: the first 32 are taken, and as many icons stored.
http https://promo.example.com/self.json = "{\"Version\": 2, \"AppsList-Android\": [{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b0\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b1\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b2\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b3\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b4\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b5\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b6\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b7\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b8\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b9\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b10\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b11\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b12\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b13\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b14\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b15\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b16\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b17\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b18\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b19\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b20\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b21\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b22\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b23\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b24\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b25\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b26\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b27\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b28\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b29\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b30\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b31\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b32\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b33\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b34\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b35\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b36\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b37\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b38\"},{\"IconUrl\": \"https://promo.example.com/b.png\", \"Id\": \"com.studio.b39\"}]}"
get log
restart
until scene == MainMenu 10
frames 3
expect log contains "ERROR: SelfCrossPromo: the descriptor lists 40 apps; the first 32 are taken"
expect SelfCrossPromotionHandler._currentDesc.AppsCount == 32
expect file SelfCrossPromo_31.png exists == true
expect file SelfCrossPromo_32.png exists == false
