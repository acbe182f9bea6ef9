/*
 * Keeps the renderer that hoop::showPiece returns for the "/arceauFront" piece.
 */
#include "play/arceau_front_script.h"

#include "play/hoop_pictures.h"

void ArceauFrontScript::awake() { spriteRenderer = hoop::showPiece(gameObject(), "/arceauFront"); }
