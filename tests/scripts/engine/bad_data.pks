# Bad scene data fails the load with one line naming file, object path and field.
boot
load BadType
load BadField
load BadJsonType
load BadRef
load BadBinding
load BadTemplate
load BadSyntax
load NoSuchScene
# the loaded scene is still there and the game goes on
expect scene == Lifecycle
frames 5
click FixtureMenu.Hidden
click FixtureMenu.Locked
set Text.colour red
call InvokeProbe.NoSuchOperation
frobnicate
expect "unterminated
# a misspelt name lists the names allowed
load BadName
