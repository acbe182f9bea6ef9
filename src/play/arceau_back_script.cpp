/*
 * Keeps the renderer that hoop::showPiece returns for the "/arceauBack" piece.
 */
#include "play/arceau_back_script.h"

#include "play/hoop_pictures.h"

void ArceauBackScript::awake() { spriteRenderer = hoop::showPiece(gameObject(), "/arceauBack"); }
