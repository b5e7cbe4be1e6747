#pragma once

class MDIform1;

// Binds the Tools menu items of the builders that keep their rows in a grid: form inputs,
// lists and parameters.
void bindGridBuilderCommands(MDIform1 &window);

// Each builder opened modally over the main window, for every opener that shows it.
void showFormInputBuilder(MDIform1 &window);
void showListBuilder(MDIform1 &window);
void showParameterBuilder(MDIform1 &window);
