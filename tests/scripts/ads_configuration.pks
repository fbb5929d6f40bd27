# The ad configuration read at creation: offline defaults, an empty remote configuration,
# out-of-range priorities kept as they are, and the switches surviving a later offline step.
# offline first start: fixed order, no banner, no start-up interstitial
boot
until scene == MainMenu 10
expect AdsIds_GP.AdPriority0 == 0
expect AdsIds_GP.AdPriority4 == 4
expect AdsIds_GP.bannerView == false
expect AdsIds_GP.AdsStatus == false
expect log lacks "HandleInterstitialLoaded"
expect ad shown == ""
# online with an empty configuration
net lan
remote clear
restart
until scene == MainMenu 10
expect AdsIds_GP.AdPriority0 == 0
expect AdsIds_GP.AdPriority1 == 1
expect AdsIds_GP.AdPriority2 == 2
expect AdsIds_GP.AdPriority3 == 3
expect AdsIds_GP.AdPriority4 == 4
expect AdsIds_GP.bannerView == true
expect AdsIds_GP.AdsStatus == true
expect AdsIds_GP.CB_Promotion == false
# remote priorities 4, 5 and -1 are kept, not clamped; the switches come from the document
remote AdPriority0 4
remote AdPriority1 5
remote AdPriority2 -1
remote BannerView false
remote CB_promotion true
restart
until scene == MainMenu 10
expect AdsIds_GP.AdPriority0 == 4
expect AdsIds_GP.AdPriority1 == 5
expect AdsIds_GP.AdPriority2 == -1
expect AdsIds_GP.AdPriority3 == 3
expect AdsIds_GP.bannerView == false
expect AdsIds_GP.CB_Promotion == true
# losing the internet between two creation steps: the priorities fall back, the switches stay
remote clear
remote AdPriority0 3
remote Ads_Status true
restart
until scene == MainMenu 10
expect AdsIds_GP.AdPriority0 == 3
net none
load StartScene
frames 1
expect AdsIds_GP.AdPriority0 == 0
expect AdsIds_GP.CB_Promotion == false
expect AdsIds_GP.bannerView == true
expect AdsIds_GP.AdsStatus == true
# integers beyond an int are refused, one line each, and the defaults kept (2^64-1 is not -1)
net lan
remote clear
remote AdPriority0 18446744073709551615
remote AdPriority1 18446744073709551614
remote AdPriority2 4294967296
remote AdPriority3 -9223372036854775808
remote AdPriority4 2147483647
get log
restart
until scene == MainMenu 10
expect AdsIds_GP.AdPriority0 == 0
expect AdsIds_GP.AdPriority1 == 1
expect AdsIds_GP.AdPriority2 == 2
expect AdsIds_GP.AdPriority3 == 3
expect AdsIds_GP.AdPriority4 == 2147483647
expect log contains "remote config: \"AdPriority0\" is out of range (18446744073709551615); using 0"
expect log contains "remote config: \"AdPriority3\" is out of range (-9223372036854775808); using 3"
