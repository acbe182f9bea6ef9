/*
 * Gives the object its "/filet2" picture through hoop::showPiece and keeps the renderer.
 */
#include "play/filet_grand_script.h"

#include "play/hoop_pictures.h"

void FiletGrandScript::awake() { spriteRenderer = hoop::showPiece(gameObject(), "/filet2"); }
