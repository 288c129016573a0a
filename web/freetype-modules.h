/* The FreeType modules of the web build (scripts/web-libs.sh): the drivers of
   the game's fonts, TrueType and OpenType (CFF outlines), with their helpers,
   the autohinter and the two renderers. The other drivers (Type 1, CID, PFR,
   Type 42, Windows FNT, PCF, BDF) and the SDF and SVG renderers read fonts the
   game never ships; left out, they are left out of the download too. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
