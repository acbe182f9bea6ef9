/*
 * Gives the object its "/filet0" picture through hoop::showPiece and keeps the renderer.
 */
#include "play/filet_petit_script.h"

#include "play/hoop_pictures.h"

void FiletPetitScript::awake() { spriteRenderer = hoop::showPiece(gameObject(), "/filet0"); }
