/*
 * Gives the object its "/filet1" picture through hoop::showPiece and keeps the renderer.
 */
#include "play/filet_moyen_script.h"

#include "play/hoop_pictures.h"

void FiletMoyenScript::awake() { spriteRenderer = hoop::showPiece(gameObject(), "/filet1"); }
