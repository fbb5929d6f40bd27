# The layout conversions, evaluated in 32-bit float in the stated order (a 1280x720 screen here).
boot
expect call AppController_GP.getMWidth 640 == 640
expect call AppController_GP.getMWidth 1 == 1
# p x 100 / 1280 / 100 x 1280 is not p for every p in float
expect call AppController_GP.getMWidth 0.1 == 0.099999994
expect call AppController_GP.getMHeight 333.3 == 333.30002
expect call AppController_GP.getRWidth 77.7 == 77.7
expect call AppController_GP.getRHeight 720 == 720
expect AppController_GP.adShowing == false
