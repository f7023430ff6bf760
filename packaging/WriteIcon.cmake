# Writes the game's icon (the anvil of the game-icons set, light on the forge's dark red)
# as a scalable SVG: cmake -DICONS_JSON=... -DOUT=... -P WriteIcon.cmake
file(READ ${ICONS_JSON} collection)
string(JSON body GET "${collection}" icons anvil body)
string(REPLACE "fill=\"currentColor\"" "" body "${body}")
file(WRITE ${OUT}
  "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\">"
  "<rect width=\"512\" height=\"512\" rx=\"96\" fill=\"#5a1e14\"/>"
  "<g transform=\"translate(64 64) scale(0.75)\" fill=\"#ffb347\">${body}</g></svg>\n")
