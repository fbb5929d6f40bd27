"""The runner as the character templates make it (ThirdPersonController defaults): used to judge
whether a jump can be made at all, and where the route takes off and lands."""
RUN_SPEED = 5.0
GRAVITY = 20.0
JUMP_HEIGHT = 1.2
TAKE_OFF = 0.35  # the route's take-off point before an edge
LANDING = 0.6  # the route's landing point past the far edge
MIN_RAISED = 0.8  # floors after the start stand at least this high above the water
