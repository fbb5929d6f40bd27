# A course's route points where a standing runner would be inside a solid are warned about when
# the course starts, naming the course, the point and the solid; the shipped courses have none.
pref set Privacy int 1
pref set forestLevel int 10
set LevelSelectionScript.currentModeName forest
get log
load GamePlay
frames 2
expect log lacks "a runner cannot stand there"
pref set desertLevel int 10
set LevelSelectionScript.currentModeName desert
load GamePlay
frames 2
expect log lacks "a runner cannot stand there"
pref set warehouseLevel int 10
set LevelSelectionScript.currentModeName warehouse
load GamePlay
frames 2
expect log lacks "a runner cannot stand there"
place zones/blocked_route.json
frames 1
expect log contains "CourseRoute \"HandMadeCourse\": route point 2 (30.000000 0.000000 30.000000) lies inside \"Crate\": a runner cannot stand there"
expect log lacks "route point 1 "
expect log lacks "route point 3 "
