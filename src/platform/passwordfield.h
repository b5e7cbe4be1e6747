#pragma once

class QLineEdit;

// Makes edit a password box that shows "*" for each character, whatever the style's own
// choice of mask.
void makePasswordField(QLineEdit &edit);
